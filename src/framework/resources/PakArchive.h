#pragma once

#include <string>
#include <vector>

namespace Vorn {

// One mounted archive: its whole image, kept (still scrambled) for the
// rest of the process so that entries can be read straight out of it.
struct PakArchive
{
    std::string path;
    std::vector<unsigned char> image;
};

} // namespace Vorn
