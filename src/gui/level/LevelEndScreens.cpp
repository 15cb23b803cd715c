/*
 * Builds the two screens that follow a completed level and ties them to its desktop; pushing them
 * is left to the caller.
 */
#include "gui/level/LevelEndScreens.h"

#include "gui/level/GameDesktop.h"
#include "gui/level/Interface.h"
#include "gui/menus/LevelCompleteScreen.h"
#include "gui/menus/ScalingGameScreen.h"

namespace vantr::game::gui {

std::shared_ptr<LevelCompleteScreen> LevelEndScreens::level_complete(GameDesktop& desktop,
                                                                     std::function<void()> on_continue)
{
    auto screen = std::make_shared<LevelCompleteScreen>(desktop.screen_system(), desktop.level(), std::move(on_continue));
    // Holds the desktop by reference, so the desktop must outlive the table.
    screen->set_restart_level([&desktop] { desktop.restart_level(); });
    return screen;
}

std::shared_ptr<ScalingGameScreen> LevelEndScreens::scaling(GameDesktop& desktop, std::function<void()> on_finished)
{
    Interface* panel = desktop.interface();
    // Both pictures are taken during this call, in no fixed order, so neither may rely on the
    // other. Without a panel its picture is null.
    return std::make_shared<ScalingGameScreen>(desktop.screen_system(), desktop.scene_snapshot(),
                                               panel ? panel->render_to_image() : nullptr, desktop.level(),
                                               std::move(on_finished));
}

} // namespace vantr::game::gui
