/*
 * Creates the screens that level actions open and wires the caller's callbacks into them. Each
 * method returns the new screen without showing it. Callbacks are moved in, either through the
 * constructor or factory or by a setter before the return, so they are in place when the caller
 * gets the screen. The builder itself holds no state.
 */
#include "gui/app/LevelActionScreens.h"

#include "gui/minigames/MiniGameCatalogue.h"
#include "gui/minigames/MiniGameScreen.h"
#include "gui/app/ScreenFactories.h"
#include "gui/level/GameScreen.h"
#include "gui/menus/QuestDialogScreen.h"
#include "gui/menus/ScenarioActionScreen.h"
#include "vantr/Expect.h"

namespace vantr::game::gui {

// The builder is made on the first call and shared by later ones, so callers must not delete it.
LevelActionScreens& LevelActionScreens::standard()
{
    static LevelActionScreens screens;
    return screens;
}

// Uses the same factory as level() but attaches no callbacks, so the caller hears nothing of
// winning, failing or leaving.
std::shared_ptr<BasicScreen> LevelActionScreens::background(ScreenSystem* system, const core::LevelLocation& level)
{
    return create_game_screen(system, level);
}

std::shared_ptr<BasicScreen> LevelActionScreens::level(ScreenSystem* system, const core::LevelLocation& level,
                                                       LevelCallbacks callbacks)
{
    // The factory returns a BasicScreen, while the setters below belong to GameScreen. A null or a
    // screen of another type ends in null, and the callbacks are dropped uncalled.
    auto screen = std::dynamic_pointer_cast<GameScreen>(create_game_screen(system, level));
    if (!screen)
        return nullptr;
    screen->set_on_level_complete(std::move(callbacks.won));
    screen->set_on_level_failed(std::move(callbacks.failed));
    screen->set_on_level_finished(std::move(callbacks.finished));
    screen->set_on_campaign(std::move(callbacks.to_campaign));
    return screen;
}

std::shared_ptr<BasicScreen> LevelActionScreens::dialog(ScreenSystem* system, const Dialog& dialog,
                                                        lumora::quests::QuestsEvents& events,
                                                        std::function<void(const std::string&)> on_answer, Done on_done)
{
    // The answer callback is a constructor argument, while the closing one is set separately
    // below.
    auto screen = std::make_shared<copper_vale::QuestDialogScreen>(system, dialog, events, std::move(on_answer));
    screen->set_on_finished(std::move(on_done));
    return screen;
}

std::shared_ptr<BasicScreen> LevelActionScreens::scenario_action(ScreenSystem* system, const Dialog& dialog,
                                                                 lumora::quests::QuestsEvents& events,
                                                                 const std::string& image, Done on_done)
{
    auto screen = std::make_shared<copper_vale::ScenarioActionScreen>(system, dialog, events, image);
    screen->set_on_finished(std::move(on_done));
    return screen;
}

std::shared_ptr<BasicScreen> LevelActionScreens::minigame(ScreenSystem* system, const std::string& type,
                                                          const std::string& id, Done on_complete, Done on_close)
{
    auto screen = create_minigame_screen(system, type, id);
    screen->set_on_complete(std::move(on_complete));
    screen->set_on_close(std::move(on_close));
    return screen;
}

// The factory takes on_done itself, so there is nothing to set on the result.
std::shared_ptr<BasicScreen> LevelActionScreens::comics(ScreenSystem* system, const std::string& images_folder,
                                                        const std::string& fragments_path, Done on_done)
{
    return create_comics_screen(system, images_folder, fragments_path, std::move(on_done));
}

} // namespace vantr::game::gui
