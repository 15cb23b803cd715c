// The profiles file, "saves/profiles.dat", read as the game reads it at its
// start, every player bound to the campaign; then each player is logged in,
// as the player screen does, and the list written back. A player's
// automatic saves must stay inside the folder of automatic saves.
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "support/FuzzPlayer.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::FuzzPlayer& world = fuzzsupport::FuzzPlayer::get();
    vantr::game::core::Profiles& profiles = world.profiles();
    vantr::game::core::SingleSession& session = world.session();
    session.reset_current_profile();
    while (profiles.size() > 0)
        profiles.remove_at(0);
    profiles.load(world.write("saves/profiles.dat", data, size).c_str());
    // The skins come after the profiles: the campaign is read and every player bound to it.
    vantr::game::logic::GameAction loaded(57);
    session.packets_sender().send(loaded);
    const std::string root = session.autosave_root() + "/";
    for (unsigned i = 0; i < profiles.size(); ++i) {
        session.set_current_profile(profiles.at(i));
        const std::string folder = session.player_autosave_folder();
        if (!folder.empty() && (folder.compare(0, root.size(), root) != 0 || folder.find("..") != std::string::npos))
            std::abort();
    }
    profiles.save();
    // Ann again, for the targets that follow in the same process.
    session.reset_current_profile();
    while (profiles.size() > 0)
        profiles.remove_at(0);
    profiles.add(world.ann());
    session.set_current_profile(world.ann());
    return 0;
}
