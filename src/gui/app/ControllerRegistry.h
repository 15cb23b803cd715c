#pragma once

#include <map>
#include <memory>
#include <string>

namespace vantr::game::core {
class Profiles;
}

namespace vantr::game::gui {

class ScreenSystem;
class SessionControllerBase;

// The session controllers of a screen system, made on first request and
// kept by their class's name until the screen system goes.
class ControllerRegistry
{
public:
    ControllerRegistry(ScreenSystem* screen_system, core::Profiles* profiles);
    ControllerRegistry(const ControllerRegistry&) = delete;
    ControllerRegistry& operator=(const ControllerRegistry&) = delete;
    ~ControllerRegistry();

    std::shared_ptr<SessionControllerBase> find_single() const;
    std::shared_ptr<SessionControllerBase> create_single();
    std::shared_ptr<SessionControllerBase> get_single();

private:
    ScreenSystem* m_screen_system;
    core::Profiles* m_profiles;
    std::map<std::string, std::shared_ptr<SessionControllerBase>> m_controllers;
};

} // namespace vantr::game::gui
