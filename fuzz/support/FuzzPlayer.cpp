/*
 * Prepares one logged-in player per process and puts inputs into files below that player's folder.
 * The order in the constructor matters: the levels folder is set before the session exists, and
 * the session gets its packet before the player is added and made current.
 */
#include "support/FuzzPlayer.h"

#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "lumora/ConfigDocument.h"

#include <filesystem>

namespace fuzzsupport {

FuzzPlayer& FuzzPlayer::get()
{
    static FuzzPlayer player;
    return player;
}

FuzzPlayer::FuzzPlayer()
{
    vantr::lumora::app_config().set_string("levels/@dir", std::string(VANTREL_SOURCE_DIR) + "/data/logic/levels");
    vantr::lumora::app_config().load_values();
    m_profiles.load((m_folder + "saves/profiles.dat").c_str());
    m_session = std::make_unique<vantr::game::core::SingleSession>(&m_profiles, m_folder);
    vantr::game::logic::GameAction loaded(57);  // the skins are there: the campaign is read
    m_session->packets_sender().send(loaded);
    m_profiles.add(m_ann);
    m_session->set_current_profile(m_ann);
}

std::string FuzzPlayer::write(const std::string& below, const uint8_t* data, size_t size) const
{
    // `below` must be relative: an absolute path would replace the folder here instead of
    // extending it.
    const std::filesystem::path path = std::filesystem::path(m_folder) / below;
    std::filesystem::create_directories(path.parent_path());
    testsupport::write_file(path, std::string(reinterpret_cast<const char*>(data), size));
    return path.string();
}

} // namespace fuzzsupport
