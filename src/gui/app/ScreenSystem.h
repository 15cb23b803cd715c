#pragma once

#include "vantr/Point2.h"
#include "lumora/gui/ScreenSystem.h"

#include <cstdint>
#include <memory>

namespace vantr::lumora {
class App;
}

namespace vantr::game::core {
class Profiles;
}

namespace vantr::game {
class CursorManager;
}

namespace vantr::game::gui {

class ControllerRegistry;
class SessionControllerBase;

// The game's screen stack: the adapter's, plus the session controllers it
// owns and feeds once per game tick and the game's cursor set. The first
// controller starts on the first tick, so a stack that is still empty
// before it does not end the program.
class ScreenSystem : public vantr::lumora::ScreenSystem
{
public:
    // None is owned. The single-player controller is made at once and
    // waits for the first tick.
    ScreenSystem(Vorn::WidgetManager* widget_manager, vantr::lumora::ResourceManager* resource_manager,
                 core::Profiles* profiles, vantr::lumora::App* app);
    ~ScreenSystem() override;

    // Becomes the current controller; started on the next tick.
    void set_pending_controller(const std::shared_ptr<SessionControllerBase>& controller);
    const std::shared_ptr<SessionControllerBase>& session_controller() const;
    CursorManager& cursor_manager() const;
    ControllerRegistry& registry() const;

    // The game tick in whole milliseconds.
    std::uint64_t tick_ms() const;
    // True once the first controller has started.
    bool ready() const;
    bool app_active() const;
    // The application's focus: set when it is lost, cleared when it comes back.
    void set_inactive(bool inactive);
    math::Point2<int> mouse_position() const;
    // The framework's key table, as demos record and replay it.
    bool is_key_down(int virtual_key) const;

protected:
    void on_calculating() override;

private:
    struct Impl_;
    std::unique_ptr<Impl_> m_impl;

    // Hides the system pointer over the window's client area while the
    // game draws its own, and shows it everywhere else.
    void update_os_cursor();
    void show_os_cursor(bool shown);
};

} // namespace vantr::game::gui
