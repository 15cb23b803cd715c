#pragma once

#include "core/Profile.h"
#include "core/Profiles.h"
#include "core/SingleSession.h"
#include "logic/CommonSkinFixture.h"
#include "support/TempDir.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace fuzzsupport {

// A session of the demo campaign with one player, Ann, logged in, her
// files in a user-data folder of the process's own: the game as it stands
// when it meets a player's file. Made once per process, as every input
// would otherwise pay for reading the campaign.
class FuzzPlayer
{
public:
    static FuzzPlayer& get();

    vantr::game::core::SingleSession& session() { return *m_session; }
    vantr::game::core::Profiles& profiles() { return m_profiles; }
    const std::shared_ptr<vantr::game::core::Profile>& ann() const { return m_ann; }
    // The user-data folder, ending in a separator as the real one does.
    const std::string& folder() const { return m_folder; }
    // The file below the user-data folder, holding the input.
    std::string write(const std::string& below, const uint8_t* data, size_t size) const;

private:
    FuzzPlayer();

    logic_test::CommonSkin m_skin{R"(<game score_initial="100"><fouls type="score" value="50"/></game>)"};
    testsupport::TempDir m_dir;
    std::string m_folder = m_dir.file("user") + "/";
    vantr::game::core::Profiles m_profiles;
    std::unique_ptr<vantr::game::core::SingleSession> m_session;
    std::shared_ptr<vantr::game::core::Profile> m_ann = std::make_shared<vantr::game::core::Profile>("Ann");
};

} // namespace fuzzsupport
