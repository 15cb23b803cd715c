#pragma once

#include <functional>
#include <string>

namespace vantr::io {
class OStream;
}

namespace vantr::game::core {

// The player's files in the user-data folder. A crash or a full disk while
// one is written must not cost the player the last good copy, and a damaged
// copy is kept for inspection before an empty or shorter one replaces it.
class PlayerFile
{
public:
    // Writes the object stream through `write` into `path` + ".tmp" (its
    // folders made first) and renames that over `path` in one step. Throws
    // vantr::io::Failure naming the file when any step fails; the temporary
    // file is then removed and `path` keeps its previous content. An empty
    // `path` is refused without touching any file.
    static void save(const std::string& path, const std::function<void(io::OStream&)>& write);

    // Logs that `path` is damaged (`fault` says how) and copies it to
    // `path` + `suffix`, replacing an older copy; a file that cannot be read
    // is moved there instead. Answers where the copy is; empty when none
    // could be kept.
    static std::string keep_damaged(const std::string& path, const std::string& fault, const char* suffix = ".bad");
    // The same with the copy at `kept`, for a file in a folder that is
    // replaced whole.
    static std::string keep_damaged_as(const std::string& path, const std::string& fault, const std::string& kept);
};

} // namespace vantr::game::core
