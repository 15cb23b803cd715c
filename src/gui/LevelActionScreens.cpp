/*
 * Supplies the screens that CampaignManager pushes for a level's actions. Backgrounds, mini-games
 * and comics come from factory functions; level, dialog and scenario_action report a failed check
 * and return null, upon which CampaignManager pushes nothing. The Done callbacks are what move the
 * campaign on when a screen ends, so they have to reach the screen.
 */
#include "gui/LevelActionScreens.h"

#include "gui/MiniGameCatalogue.h"
#include "gui/MiniGameScreen.h"
#include "gui/ScreenFactories.h"
#include "vantr/Expect.h"

namespace vantr::game::gui {

LevelActionScreens& LevelActionScreens::standard()
{
    // One shared instance, made on first use; CampaignManager falls back to it when it is given no
    // screens.
    static LevelActionScreens screens;
    return screens;
}

std::shared_ptr<BasicScreen> LevelActionScreens::background(ScreenSystem* system, const core::LevelLocation& level)
{
    return create_game_screen(system, level);
}

std::shared_ptr<BasicScreen> LevelActionScreens::level(ScreenSystem*, const core::LevelLocation&, LevelCallbacks)
{
    expect_failed("the level screen is in the game");
    return {};
}

std::shared_ptr<BasicScreen> LevelActionScreens::dialog(ScreenSystem*, const Dialog&, lumora::quests::QuestsEvents&,
                                                        std::function<void(const std::string&)>, Done)
{
    expect_failed("the quest dialogue screen is in the game");
    return {};
}

std::shared_ptr<BasicScreen> LevelActionScreens::scenario_action(ScreenSystem*, const Dialog&,
                                                                 lumora::quests::QuestsEvents&, const std::string&, Done)
{
    expect_failed("the scenario action screen is in the game");
    return {};
}

std::shared_ptr<BasicScreen> LevelActionScreens::minigame(ScreenSystem* system, const std::string& type,
                                                          const std::string& id, Done on_complete, Done on_close)
{
    auto screen = create_minigame_screen(system, type, id);
    // Both callbacks are set before the screen is returned, so they are in place when it is
    // pushed.
    screen->set_on_complete(std::move(on_complete));
    screen->set_on_close(std::move(on_close));
    return screen;
}

std::shared_ptr<BasicScreen> LevelActionScreens::comics(ScreenSystem* system, const std::string& images_folder,
                                                        const std::string& fragments_path, Done on_done)
{
    return create_comics_screen(system, images_folder, fragments_path, std::move(on_done));
}

} // namespace vantr::game::gui
