/*
 * Loads and saves a session's statistics at one path derived from its user-data folder. In both
 * directions a version byte comes ahead of the session's own data, so the order of reading and
 * writing must change together. An empty path makes either call do nothing.
 */
#include "core/StatsFile.h"

#include "core/PlayerFile.h"
#include "core/SingleSession.h"
#include "vantr/AbstractFile.h"
#include "vantr/File.h"
#include "vantr/IArcStream.h"
#include "vantr/OStream.h"

#include <exception>

namespace vantr::game::core {

std::string StatsFile::path(const SingleSession& session)
{
    const std::string& folder = session.user_data_folder();
    return folder.empty() ? std::string() : folder + "saves\\stats.dat";
}

std::optional<lumora::DamagedFile> StatsFile::load(SingleSession& session)
{
    const std::string file = path(session);
    // A file that does not exist yet is a normal start and is not reported as damage.
    if (file.empty() || !File::exists(file))
        return std::nullopt;
    try {
        io::IArcStream in;
        in.open(file, AbstractFile::kIn | AbstractFile::kBinary, io::Stream::kDefaultExceptions);
        std::uint8_t version = 0;
        in.read_pod1(version);
        session.load_stats(in);
        return std::nullopt;
    } catch (const std::exception& error) {
        return lumora::DamagedFile{kDamagedKind, file, PlayerFile::keep_damaged(file, error.what(), ".damaged")};
    }
}

void StatsFile::save(const SingleSession& session)
{
    const std::string file = path(session);
    if (file.empty())
        return;
    PlayerFile::save(file, [&](io::OStream& out) {
        out.write_pod1(std::uint8_t{0});
        session.save_stats(out);
    });
}

} // namespace vantr::game::core
