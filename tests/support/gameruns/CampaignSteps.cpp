/*
 * Gives scripts the conditions and click targets they need on the campaign's screens. Most
 * functions here return a callable that looks at the screen on top when the script runs it, so a
 * step can be written before its screen exists. through_comic strings such pieces together on the
 * script it is given. campaign_progress and map_shown instead read the running application
 * directly.
 */
#include "CampaignSteps.h"

#include "RunSteps.h"

#include "core/CampaignPlayer.h"
#include "core/SingleSession.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/menus/LevelButton.h"
#include "gui/menus/CampaignScreen.h"
#include "gui/menus/ComicsScreen.h"
#include "gui/menus/QuestDialogScreen.h"
#include "lumora/gui/ImagePushButton.h"
#include "lumora/gui/ImageTextPushButton.h"

namespace maintest {

namespace gui = vantr::game::gui;
using vantr::copper_vale::QuestDialogScreen;

vantr::game::core::CampaignProgressBase* campaign_progress(vantr::game::GameApp& app)
{
    // The screen system, its controller, the session and the player may each be absent, so each is
    // checked before the next is reached. The pointer given back is not the caller's to delete.
    gui::ScreenSystem* system = app.game_screen_system();
    vantr::game::core::SingleSession* session =
        system && system->session_controller() ? system->session_controller()->session() : nullptr;
    if (!session || !session->logged_in() || !session->player())
        return nullptr;
    return session->player()->progress().get();
}

bool map_shown(vantr::game::GameApp& app)
{
    // A map without buttons counts as not shown; the loop below would otherwise pass it with
    // nothing checked.
    const gui::CampaignScreen* map = top_as<gui::CampaignScreen>(app);
    if (!map || map->level_buttons().empty())
        return false;
    // One button still at alpha 254 keeps the whole map waiting.
    for (const auto& button : map->level_buttons())
        if (button->alpha() != 255.0f)
            return false;
    return true;
}

InputScript::Where level_button(const std::string& id)
{
    // The id is copied into the lambda, which runs long after the caller's string may be gone.
    return middle_of<gui::CampaignScreen>([id](gui::CampaignScreen& map) -> const vantr::lumora::Control* {
        for (const auto& button : map.level_buttons())
            if (button->id() == id)
                return button.get();
        return nullptr;
    });
}

InputScript::Condition comic_at(unsigned fragment, int state)
{
    // For kComplete the fragment is not compared, so comic_at(0, kComplete) holds whichever
    // picture is current.
    return [fragment, state](vantr::game::GameApp& app) {
        const gui::ComicsScreen* comic = top_as<gui::ComicsScreen>(app);
        return comic && comic->state() == state && (state == gui::ComicsScreen::kComplete || comic->current() == fragment);
    };
}

InputScript& through_comic(InputScript& script, unsigned fragments)
{
    const InputScript::Where next =
        middle_of<gui::ComicsScreen>([](gui::ComicsScreen& comic) { return &comic.next_button(); });
    // Two clicks a picture and one for the page: two fragments make five clicks. The flight
    // settles for 1 update, not 10, so that the second click still falls early in it.
    for (unsigned i = 0; i < fragments; ++i) {
        script.when("comic picture " + std::to_string(i), comic_at(i, gui::ComicsScreen::kAppearing), 10)
            .click_on(next)
            .when("its flight", comic_at(i, gui::ComicsScreen::kFlying), 1)
            .click_on(next);
    }
    return script.when("the whole page", comic_at(0, gui::ComicsScreen::kComplete), 10).click_on(next);
}

InputScript::Condition dialogue_at(int item, bool sub_page)
{
    return [item, sub_page](vantr::game::GameApp& app) {
        const QuestDialogScreen* dialogue = top_as<QuestDialogScreen>(app);
        if (!dialogue)
            return false;
        // The index alone is not enough, as a page with a parent can stand at the same item as one
        // without.
        const QuestDialogScreen::DialogPage& page = dialogue->current_page();
        return page.index() == item && (page.parent() != nullptr) == sub_page;
    };
}

InputScript::Where dialogue_next()
{
    return middle_of<QuestDialogScreen>(
        [](QuestDialogScreen& dialogue) { return &dialogue.current_page().next_button(); });
}

InputScript::Where answer(std::size_t shown)
{
    // Counted from 0: with two buttons shown, 1 is the second and 2 finds no control.
    return middle_of<QuestDialogScreen>([shown](QuestDialogScreen& dialogue) -> const vantr::lumora::Control* {
        const auto& buttons = dialogue.current_page().buttons();
        return shown < buttons.size() ? buttons[shown].get() : nullptr;
    });
}

} // namespace maintest
