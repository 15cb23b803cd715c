#pragma once

#include "framework/app/report/CrashReportWindow.h"
#include "framework/app/report/CrashReporter.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// Plays the user of a crash report's windows: whenever a window of the report comes up, runs what the
// script says for its title, and keeps the titles in the order they came.
class ReportWindowUser
{
public:
    using Action = std::function<void(ReportWindowUser&)>;

    explicit ReportWindowUser(std::map<std::string, Action> script) : m_script(std::move(script)) {}

    void Attach(Vorn::CrashReportWindow& window)
    {
        window.mOnStep = [this] {
            platform::Window* current = platform::Window::current();
            if (current == nullptr || (!titles.empty() && current->title() == titles.back()))
                return;
            titles.push_back(current->title());
            const auto action = m_script.find(titles.back());
            if (action != m_script.end())
                action->second(*this);
        };
    }

    // A click in the newest window, at client coordinates.
    void Click(int x, int y)
    {
        Post(platform::WM_MOUSEMOVE, 0, platform::make_lparam(x, y));
        Post(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::make_lparam(x, y));
        Post(platform::WM_LBUTTONUP, 0, platform::make_lparam(x, y));
    }
    void Type(const std::u16string& text)
    {
        for (char16_t c : text)
            Post(platform::WM_CHAR, c, 0);
    }
    void Close() { Post(platform::WM_CLOSE, 0, 0); }

    std::vector<std::string> titles;

private:
    static void Post(uint32_t message, uintptr_t wparam, intptr_t lparam)
    {
        platform::post_message({platform::Window::current(), message, wparam, lparam});
    }

    std::map<std::string, Action> m_script;
};

// The order the last crash hands to the process it starts as its report window.
inline std::optional<Vorn::CrashReporter::WindowOrder> OrderOfTheLastCrash()
{
    const std::string entry = Vorn::CrashReporter::ReportWindowEntry();
    const std::string name = entry.substr(0, entry.find('='));
    ::setenv(name.c_str(), entry.substr(name.size() + 1).c_str(), 1);
    std::optional<Vorn::CrashReporter::WindowOrder> order = Vorn::CrashReporter::ReadWindowOrder();
    ::unsetenv(name.c_str());
    return order;
}

} // namespace testsupport
