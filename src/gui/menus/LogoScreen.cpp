#include "gui/menus/LogoScreen.h"

#include "gui/app/ScreenSystem.h"
#include "platform/window/CursorDisplay.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/LogoFaderScreen.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/MemoryImage.h"

#include <array>
#include <memory>
#include <utility>

namespace vantr::game::gui {

namespace {

const vantr::lumora::ConfigValueReadOnly<bool> g_skip_logo("debug/@skip_logo", false);

constexpr std::array<const char*, 3> kLogoFiles = {"data//logo//publisher", "data//logo//publisher2",
                                                   "data//logo//developer"};

// The logos fade in and out on black; a press or a key skips the rest.
class LogoScreen : public vantr::lumora::LogoFaderScreen
{
public:
    LogoScreen(ScreenSystem* system, std::function<void()> done)
        : LogoFaderScreen(system), m_done_callback(std::move(done))
    {
        set_time_step(static_cast<float>(system->tick_ms()) / 1000.0f);
        set_finished_callback([this] { m_done = true; });
        for (size_t i = 0; i < kLogoFiles.size(); ++i) {
            m_images[i] = vantr::lumora::skin()->image_by_path(kLogoFiles[i]);
            if (m_images[i])
                add_image(m_images[i]);
        }
        if (g_skip_logo.value())
            m_done = true;
        // The game draws its own pointer from the loading screen's end on,
        // which shows the system one again.
        platform::CursorDisplay::show(false);
    }

    void on_calculate() override
    {
        LogoFaderScreen::on_calculate();
        // The pop is queued: on the next tick the screen is no longer on
        // top, so the callback runs once.
        if (!m_done || !is_top())
            return;
        screen_system()->pop_screen();
        if (m_done_callback)
            m_done_callback();
    }

private:
    std::array<std::shared_ptr<Vorn::MemoryImage>, 3> m_images;
    std::function<void()> m_done_callback;
    bool m_done = false;
};

// A plain pointer on purpose: a process ended by exit() while the logos are
// held must not destroy them among the static objects, after the screen
// system, skin and images they refer to may already be gone.
LogoScreen* g_logo_screen = nullptr;

} // namespace

void show_logo_screen(ScreenSystem* system, std::function<void()> done)
{
    delete_logo_screen();
    g_logo_screen = new LogoScreen(system, std::move(done));
    system->push_screen(g_logo_screen);
}

void delete_logo_screen()
{
    delete std::exchange(g_logo_screen, nullptr);
}

} // namespace vantr::game::gui
