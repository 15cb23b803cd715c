/*
 * Sends each open through one replaceable function held for the whole process, falling back to a
 * plain binary file while none is set.
 */
#include "framework/app/util/DataFile.h"

#include "vantr/FileBuf.h"

#include <utility>

namespace Vorn {

namespace {

std::unique_ptr<std::streambuf> OpenPlainFile(const std::string& path)
{
    auto buffer = std::make_unique<vantr::io::FileBuf>();
    if (!buffer->open(path, vantr::AbstractFile::kIn | vantr::AbstractFile::kBinary))
        return nullptr;
    return buffer;
}

DataFileOpener& CurrentOpener()
{
    // Built on first use, so an opener can be installed even during static initialisation.
    static DataFileOpener opener;
    return opener;
}

} // namespace

std::unique_ptr<std::streambuf> OpenDataFile(const std::string& path)
{
    const DataFileOpener& opener = CurrentOpener();
    return opener ? opener(path) : OpenPlainFile(path);
}

DataFileOpener SetDataFileOpener(DataFileOpener opener)
{
    return std::exchange(CurrentOpener(), std::move(opener));
}

} // namespace Vorn
