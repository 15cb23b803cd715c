/*
 * Builds the script steps that play the dark room and records what happens there. The play
 * condition is wrapped in a watcher that first looks at the game, then hands the update to the
 * play and returns its answer. What it sees goes into a DarkRoomSeen shared with the caller, while
 * light_needed tells the play which object to click for light.
 */
#include "DarkRoomSteps.h"

#include "CampaignSteps.h"
#include "LevelFinds.h"
#include "RunSteps.h"
#include "SecondChapterSteps.h"

#include "core/CampaignProgressBase.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "logic/Game.h"
#include "logic/Inventory.h"
#include "logic/MaterialObj.h"
#include "logic/ScoreEvent.h"
#include "logic/TasksList.h"

#include <set>
#include <string>

namespace maintest {

namespace {

namespace gui = vantr::game::gui;
using vantr::math::Point2;

// The player's whole score: the progress answers it for this kind.
int total_score(vantr::game::GameApp& app)
{
    const vantr::game::core::CampaignProgressBase* progress = campaign_progress(app);
    return progress ? progress->score(vantr::game::logic::bonus_without_tips) : 0;
}

// Notes each update, looking only, the room's lights and its bonus group:
// a group on show, then the same group with nothing left to take (a failed
// group is cleared).
InputScript::Condition watching_the_room(InputScript::Condition play, std::shared_ptr<DarkRoomSeen> seen)
{
    // Held by pointer so that the score survives from one update to the next, and copies of the
    // condition share it.
    auto score_while_offered = std::make_shared<int>(0);
    return [play = std::move(play), seen, score_while_offered](vantr::game::GameApp& app) {
        gui::GameScreen* level = top_as<gui::GameScreen>(app);
        // With no level on top there is nothing to note, but the play must still get its turn.
        if (!level)
            return play(app);
        vantr::game::logic::Game& game = level->desktop().game();
        const auto lamp = game.find_material_obj_by_name("lamp");
        // Both flags latch: once true they stay so, even if the lamp goes out or the torch leaves
        // the inventory.
        seen->lamp_lit = seen->lamp_lit || (lamp && lamp->light_on());
        seen->torch_carried = seen->torch_carried || game.inventory().contains("torch");
        const auto& list = game.tasks_list();
        // An empty group is skipped, so a cleared one never counts as earned. After the first
        // success the rise is fixed, and later groups leave it alone.
        if (list && !list->output_group_1().empty() && !seen->bonus_earned) {
            if (!list->output_group_1_cur().empty()) {
                seen->bonus_offered = true;
                *score_while_offered = total_score(app);
            } else if (seen->bonus_offered) {
                // The stored score dates from the last update with something left to take: 500
                // then and 850 now give a rise of 350.
                seen->bonus_earned = true;
                seen->bonus_score_rise = total_score(app) - *score_while_offered;
            }
        }
        return play(app);
    };
}

} // namespace

Point2<int> light_needed(vantr::game::GameApp& app)
{
    gui::GameScreen* level = top_as<gui::GameScreen>(app);
    if (!level)
        return {0, 0};
    const vantr::game::logic::Game& game = level->desktop().game();
    std::set<std::string> picked;
    const auto lamp = game.find_material_obj_by_name("lamp");
    // A room without a lamp goes straight on to the torch.
    if (lamp && !lamp->light_on())
        return point_on(app, "lamp", picked);
    if (game.find_material_obj_by_name("torch"))
        return point_on(app, "torch", picked);
    return {0, 0};
}

InputScript& play_the_dark_room(InputScript& script, InputScript::Condition after,
                                const std::shared_ptr<DarkRoomSeen>& seen)
{
    return script.click_on(level_button("level_dark_room"))
        .when("the dark room played", watching_the_room(quick_play_until(std::move(after), true, light_needed), seen),
              10)
        .move(kRestX, kRestY)
        .screenshot();
}

} // namespace maintest
