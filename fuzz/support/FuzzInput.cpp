#include "support/FuzzInput.h"

#include "support/TempDir.h"

namespace fuzzsupport {

std::string InputFile(const uint8_t* data, size_t size, std::string_view name)
{
    // Made on first use and removed when the process ends normally.
    static const testsupport::TempDir folder;
    const std::string path = folder.file(std::string(name));
    testsupport::write_file(path, std::string(reinterpret_cast<const char*>(data), size));
    return path;
}

} // namespace fuzzsupport
