#pragma once

#include "lumora/DamagedFile.h"

#include <optional>
#include <string>

namespace vantr::game::core {

class SingleSession;

// The statistics file, the user-data folder's "saves\stats.dat": the
// application's version byte 0, then the session's statistics. Read once at
// start-up and written once when the application ends.
class StatsFile
{
public:
    // Empty without a user-data folder.
    static std::string path(const SingleSession& session);
    // Reads the file when it exists. A damaged file is logged and kept as
    // "stats.dat.damaged"; what was read before the damage stays, and the
    // file is answered to be told to the player (of the kind kDamagedKind).
    static std::optional<lumora::DamagedFile> load(SingleSession& session);
    static constexpr const char* kDamagedKind = "stats";
    // Replaces the file in one step; throws vantr::io::Failure naming the
    // file when that fails, leaving the previous file as it was.
    static void save(const SingleSession& session);
};

} // namespace vantr::game::core
