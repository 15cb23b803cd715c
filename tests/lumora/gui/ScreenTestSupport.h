#pragma once

// A widget manager without an application, a screen system on it, and
// controls and screens that log what reaches them.

#include "framework/app/widgets/WidgetManager.h"
#include "lumora/gui/BasicScreen.h"
#include "lumora/gui/Control.h"
#include "lumora/gui/ScreenSystem.h"
#include "lumora/gui/SkinSettings.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace screentest {

using Log = std::vector<std::string>;

// Takes part in every event it is told to and logs each `handle`.
class LoggingControl : public vantr::lumora::Control
{
public:
    LoggingControl(Log& log, std::string name, bool takes_part = true, bool handles = false)
        : m_log(log), m_name(std::move(name)), m_takes_part(takes_part), m_handles(handles)
    {
    }

    std::function<void()> on_handle;          // runs inside `handle`
    std::shared_ptr<Control> tooltip_control; // answered by `tooltip`

    vantr::lumora::ActivationResult activate(const vantr::lumora::events::Event&) override
    {
        return vantr::lumora::ActivationResult(m_takes_part);
    }
    vantr::lumora::HandlingResult handle(const vantr::lumora::events::Event& event) override;
    std::shared_ptr<Control> tooltip() override { return tooltip_control; }

private:
    Log& m_log;
    std::string m_name;
    bool m_takes_part;
    bool m_handles;
};

class LoggingScreen : public vantr::lumora::BasicScreen
{
public:
    LoggingScreen(vantr::lumora::ScreenSystem& system, Log& log, std::string name)
        : BasicScreen(&system, ""), m_log(log), m_name(std::move(name))
    {
        control().set_dimensions({1024, 768});
    }

    void on_back() override { m_log.push_back(m_name + " back"); }
    void on_forward() override { m_log.push_back(m_name + " forward"); }
    void on_select_press() override { m_log.push_back(m_name + " select_press"); }

private:
    Log& m_log;
    std::string m_name;
};

class ScreenFixture
{
public:
    ScreenFixture();
    ~ScreenFixture();

    Vorn::WidgetManager manager{nullptr};
    vantr::lumora::ScreenSystem system{&manager, nullptr};
    Log log;

    // Pushes and carries the push out.
    void push(vantr::lumora::BasicScreen& screen, bool modal = false);
    void send(uint32_t message, uintptr_t wparam, intptr_t lparam);
    void move_to(int x, int y);
    Log take();
};

} // namespace screentest
