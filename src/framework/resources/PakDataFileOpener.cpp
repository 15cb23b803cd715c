/*
 * Routes two separate opening hooks to PakStreamBuf::Open. Each needs its own lambda because the
 * stream buffer types they return differ, though both hand ownership to the caller.
 */
#include "framework/resources/PakDataFileOpener.h"

#include "framework/app/util/DataFile.h"
#include "framework/resources/PakStreamBuf.h"

#include "vantr/ArcFormatsManager.h"

namespace Vorn {

void InstallPakDataFileOpener()
{
    SetDataFileOpener(
        [](const std::string& path) -> std::unique_ptr<std::streambuf> { return PakStreamBuf::Open(path); });
    vantr::io::ArcFormatsManager::instance().set_file_opener(
        [](const std::string& path) -> std::unique_ptr<vantr::io::StreamBufEx> { return PakStreamBuf::Open(path); });
}

} // namespace Vorn
