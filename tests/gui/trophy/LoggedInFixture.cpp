/*
 * Logs a player in on top of the level-end fixture and gives tests short ways to the session, the
 * player and the campaign progress. SetUp must run first, since the accessors dereference what it
 * puts in place, each reaching through the one before. Scenes are looked up by file name, so tests
 * need not know level ids or action indexes.
 */
#include "LoggedInFixture.h"

#include "core/CampaignBase.h"
#include "core/CampaignPlayer.h"
#include "core/LevelActionData_Game.h"
#include "core/LevelDescriptor.h"
#include "core/Profile.h"
#include "core/SingleSession.h"
#include "core/Utils.h"
#include "gui/app/ScreenSystem.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"

namespace trophytest {

void LoggedInFixture::SetUp()
{
    LevelEndFixture::SetUp();
    vantr::game::logic::GameAction skin_loaded(57);
    session().packets_sender().send(skin_loaded);
    auto profile = std::make_shared<vantr::game::core::Profile>("Ann");
    app.profile_list.add(profile);
    session().set_current_profile(profile);
    // The room's lesson would cover it at once: Ann has been taught.
    player().set_lesson_learned(kTrophyRoomLesson);
}

vantr::game::core::SingleSession& LoggedInFixture::session()
{
    return *controller->session();
}

vantr::game::core::CampaignPlayer& LoggedInFixture::player()
{
    return *session().player();
}

vantr::game::core::CampaignProgressBase& LoggedInFixture::progress()
{
    return *player().progress();
}

std::pair<vantr::InternedString, int> LoggedInFixture::scene(const std::string& name)
{
    const vantr::game::core::CampaignBase& campaign = *session().campaign();
    for (const vantr::InternedString& id : campaign.level_ids()) {
        const auto& actions = campaign.level(id).actions;
        for (std::size_t a = 0; a < actions.size(); ++a) {
            // Actions of another kind give null here and are passed over.
            const auto* game = dynamic_cast<const vantr::game::core::LevelActionData_Game*>(actions[a].data.get());
            if (game && vantr::game::core::path_file_name(game->fname) == name)
                return {id, static_cast<int>(a)};
        }
    }
    // The failure does not stop the test: the caller goes on with a default id and index 0.
    ADD_FAILURE() << "no scene " << name;
    return {};
}

} // namespace trophytest
