#pragma once

#include <string>
#include <vector>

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
    // Of a list of named records (the players'): the names of those kept,
    // and how many could not be read (-1 when the list's count was lost).
    std::vector<std::string> kept{};
    int lost = -1;
    // Of a level's file: the level's name, which the notice gives its title.
    std::string level{};
};

} // namespace vantr::lumora
