#pragma once

#include <functional>
#include <memory>

namespace vantr::game::gui {

class GameDesktop;
class LevelCompleteScreen;
class ScalingGameScreen;

// The screens that close a completed level, bound to its desktop: the
// level-complete table restarts this level, and the closing transition
// shows this level's last picture with its panel.
class LevelEndScreens
{
public:
    // The table's continue button tells `on_continue`; its restart button
    // asks first, then restarts the desktop's level.
    static std::shared_ptr<LevelCompleteScreen> level_complete(GameDesktop& desktop, std::function<void()> on_continue);
    // The scene without the panel and the panel alone, as they are now.
    static std::shared_ptr<ScalingGameScreen> scaling(GameDesktop& desktop, std::function<void()> on_finished);
};

} // namespace vantr::game::gui
