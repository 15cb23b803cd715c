#pragma once

#include "gui/app/ScreenSystem.h"
#include "gui/menus/LevelLoadingScreen.h"
#include "main/GameApp.h"

namespace maintest {

// Whether a loading thread is at work: the start-up loader, or the worker
// of the level loading screen on top making the level's pictures. Such a
// thread goes as fast as the machine lets it, while the game's updates go
// on by the clock.
inline bool loading_thread_busy(vantr::game::GameApp& app)
{
    if (app.LoaderRunning())
        return true;
    const vantr::game::gui::ScreenSystem* system = app.game_screen_system();
    const auto* level =
        system ? dynamic_cast<const vantr::game::gui::LevelLoadingScreen*>(system->top_screen()) : nullptr;
    return level && level->worker_running() && level->loaded_count() < level->total_count();
}

} // namespace maintest
