#pragma once

#include <string>

namespace vantr::lumora {

// A player's file found damaged and set aside, as the player is told of
// it: the kind of file (which the notice's words follow), the file, where
// its damaged bytes were kept (empty when no copy could be made), and the
// name of the level it belongs to ("hall"; empty for none), which the
// notice names by its title.
struct DamagedFile
{
    std::string kind;
    std::string path;
    std::string copy;
    std::string level = {};
};

} // namespace vantr::lumora
