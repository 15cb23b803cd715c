// A level's restart snapshot, the player folder's "restart_for_<id>": the
// player's data in it read as a failed or restarted level puts it back;
// the level then starts again, which takes the next snapshot from what was
// put back. A damaged snapshot is kept for inspection: the next snapshot,
// taken as the level starts again, must leave that copy. The player is new
// for every input, and the automatic saves are gone again after it.
#include "core/CampaignPlayer.h"
#include "core/RestartSnapshot.h"
#include "support/FuzzPlayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// Whether a file below the folder holds exactly these bytes.
bool kept_below(const std::string& folder, const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.file_size() != size)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        if (std::string(std::istreambuf_iterator<char>(in), {}) == bytes)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::FuzzPlayer& world = fuzzsupport::FuzzPlayer::get();
    vantr::game::core::SingleSession& session = world.session();
    session.reset_current_profile();
    world.ann()->set_property(std::shared_ptr<vantr::game::core::CampaignPlayer>());  // made afresh at the log-in
    session.set_current_profile(world.ann());
    const vantr::InternedString level(std::string("0;1"));
    vantr::game::core::RestartSnapshot::take(session, level);
    std::string path = session.restart_folder(level) + "/player_data.dat";
    std::replace(path.begin(), path.end(), '\\', '/');
    world.write(path.substr(world.folder().size()), data, size);
    const bool put_back = vantr::game::core::RestartSnapshot::put_back(session, level);
    vantr::game::core::RestartSnapshot::take(session, level);
    if (!put_back && !kept_below(world.folder() + "saves/autosave", data, size))
        std::abort();
    // The folder of the new player and that of the one put back, if another.
    std::filesystem::remove_all(world.folder() + "saves/autosave");
    return 0;
}
