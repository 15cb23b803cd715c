#include "framework/resources/PakDataFileOpener.h"

#include "framework/app/DataFile.h"
#include "framework/resources/PakStreamBuf.h"

namespace Vorn {

void InstallPakDataFileOpener()
{
    SetDataFileOpener(
        [](const std::string& path) -> std::unique_ptr<std::streambuf> { return PakStreamBuf::Open(path); });
}

} // namespace Vorn
