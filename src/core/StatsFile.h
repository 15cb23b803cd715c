#pragma once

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
    // "stats.dat.damaged"; what was read before the damage stays.
    static void load(SingleSession& session);
    // Replaces the file in one step; throws vantr::io::Failure naming the
    // file when that fails, leaving the previous file as it was.
    static void save(const SingleSession& session);
};

} // namespace vantr::game::core
