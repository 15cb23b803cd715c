/*
 * Runs one mini-game in its host screen with no window behind it. The constructor logs a player in
 * and pushes the host over an empty screen. From then on input is turned into message records for
 * the screen system, and tick() steps that system and paints a frame. The host's callbacks add
 * their names to a list that tests read back. Input alone does not advance the game, so a caller
 * ticks after it to see its effect.
 */
#include "support/MiniGameDriver.h"

#include "DemoDataApp.h"
#include "QuietController.h"

#include "core/CampaignPlayer.h"
#include "core/Profile.h"
#include "core/SingleSession.h"
#include "gui/minigames/MiniGameCatalogue.h"
#include "gui/minigames/MiniGameScreen.h"
#include "gui/app/ScreenSystem.h"
#include "gui/menus/MiniGameCompleteScreen.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "platform/window/WindowMessage.h"
#include "lumora/ConfigDocument.h"
#include "lumora/gui/BasicScreen.h"

#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/DDInterface.h"

#include <memory>

namespace testsupport {

struct MiniGameDriver::Impl_
{
    menutest::DemoDataApp app;
    std::shared_ptr<menutest::QuietController> controller;
    // The screen under the mini-game: the host is pushed modally over it,
    // as the campaign and the level push it over their own screens.
    std::unique_ptr<vantr::lumora::BasicScreen> below;
    // Shared with the controller. This reference keeps the host alive after it is popped, so
    // host_shown() can still ask it.
    std::shared_ptr<vantr::game::gui::MiniGameScreen> host;
    std::vector<std::string> events;
};

MiniGameDriver::MiniGameDriver(const std::string& type, const std::string& id, const Config& config, bool taught)
    : m_impl(std::make_unique<Impl_>())
{
    auto& app = m_impl->app;
    for (const auto& [key, value] : config)
        menutest::DemoDataApp::configure(key, value);
    vantr::lumora::user_config().load("");
    app.profile_list.load(app.folder.file("profiles.dat").c_str());
    app.load_group("Common");
    app.make_screen_system();
    // Takes the screen system and the profile list by pointer, so both must exist by now and
    // outlive it.
    m_impl->controller = std::make_shared<menutest::QuietController>(app.system.get(), &app.profile_list);
    app.system->set_pending_controller(m_impl->controller);
    app.system->calculate();
    vantr::game::logic::GameAction skin_loaded(57);
    session().packets_sender().send(skin_loaded);
    const auto player = std::make_shared<vantr::game::core::Profile>("Tester");
    app.profile_list.add(player);
    session().set_current_profile(player);
    // The lessons' records run from 0 to 30.
    for (std::size_t lesson = 0; taught && lesson <= 30; ++lesson)
        session().player()->set_lesson_learned(lesson);

    m_impl->below = std::make_unique<vantr::lumora::BasicScreen>(app.system.get(), "menu/empty");
    app.system->push_screen(m_impl->below.get());
    m_impl->host = vantr::game::gui::create_minigame_screen(app.system.get(), type, id);
    // The callbacks keep a reference to this vector. It stays good because Impl_ sits on the heap
    // and is not moved while the driver lives.
    auto& events = m_impl->events;
    m_impl->host->set_on_complete([&events] { events.push_back("complete"); });
    m_impl->host->set_on_close([&events] { events.push_back("close"); });
    m_impl->host->set_on_leave([&events] { events.push_back("leave"); });
    m_impl->controller->push_modal_screen(m_impl->host);
    tick();
}

MiniGameDriver::~MiniGameDriver()
{
    // The screens go while the screen system still lives.
    m_impl->host.reset();
    // Left to themselves, the members would go in reverse order of declaration, with `below`
    // before the controller; here the controller goes first.
    m_impl->controller.reset();
    m_impl->below.reset();
    m_impl->app.system.reset();
}

vantr::game::gui::MiniGameScreen& MiniGameDriver::host() const { return *m_impl->host; }

vantr::lumora::MiniGameBase& MiniGameDriver::game() const { return m_impl->host->mini_game(); }

vantr::game::gui::ScreenSystem& MiniGameDriver::system() const { return *m_impl->app.system; }

vantr::game::core::SingleSession& MiniGameDriver::session() const { return *m_impl->controller->session(); }

vantr::screens::Screen* MiniGameDriver::top() const { return system().top_screen(); }

bool MiniGameDriver::host_shown() const { return !m_impl->host->closed(); }

void MiniGameDriver::report_3d_acceleration()
{
    // A display that is never set up: only its mode is asked.
    auto& app = m_impl->app;
    app.mDisplay = std::make_unique<Vorn::DDInterface>(app);
    app.mDisplay->mIs3D = true;
}

void MiniGameDriver::tick(int count)
{
    // A frame draws as well: push effects step only after a frame drew them.
    for (int i = 0; i < count; ++i) {
        system().calculate();
        m_impl->app.mWidgetManager->PaintDirtyWidgets();
    }
}

void MiniGameDriver::settle()
{
    // The condition is tested before the first tick, so a screen that is ready costs no time.
    // top() is asked anew each round, and no screen, or one that is not a BasicScreen, counts as
    // settled. The wait ends after 10000 ticks at the latest.
    tick_until([this] {
        auto* screen = dynamic_cast<vantr::lumora::BasicScreen*>(top());
        return !screen || screen->control().is_visible();
    });
}

void MiniGameDriver::move(int x, int y)
{
    system().handle_message(platform::WM_MOUSEMOVE, 0, platform::make_lparam(x, y));
}

void MiniGameDriver::press(int x, int y)
{
    move(x, y);
    // The 1 is the left button's held flag (MK_LBUTTON); release() sends 0, as the button is up by
    // then.
    system().handle_message(platform::WM_LBUTTONDOWN, 1, platform::make_lparam(x, y));
}

void MiniGameDriver::release(int x, int y)
{
    move(x, y);
    system().handle_message(platform::WM_LBUTTONUP, 0, platform::make_lparam(x, y));
}

void MiniGameDriver::click(int x, int y)
{
    // Both records go in with no tick between them.
    press(x, y);
    release(x, y);
}

void MiniGameDriver::right_press(int x, int y)
{
    move(x, y);
    system().handle_message(platform::WM_RBUTTONDOWN, 2, platform::make_lparam(x, y));
}

void MiniGameDriver::right_release(int x, int y)
{
    move(x, y);
    system().handle_message(platform::WM_RBUTTONUP, 0, platform::make_lparam(x, y));
}

void MiniGameDriver::key(int virtual_key)
{
    system().handle_message(platform::WM_KEYDOWN, static_cast<uintptr_t>(virtual_key), 1);
    // The key-up value is a repeat count of 1 with bits 30 and 31 set: the key was down before and
    // is now being released.
    system().handle_message(platform::WM_KEYUP, static_cast<uintptr_t>(virtual_key), 0xC0000001);
}

void MiniGameDriver::set_focus(bool focused)
{
    system().set_inactive(!focused);
}

const std::vector<std::string>& MiniGameDriver::events() const { return m_impl->events; }

bool MiniGameDriver::confirm_completion()
{
    auto* notice = dynamic_cast<vantr::game::gui::MiniGameCompleteScreen*>(top());
    if (!notice)
        return false;
    // The button takes no input while the notice's push effect runs, so a click before this would
    // be lost.
    settle();
    click_button(notice->continue_button());
    tick(2);
    return true;
}

void MiniGameDriver::close()
{
    // Does not wait for a push effect: call settle() first when the host has just come up.
    click_button(host().close_button());
    tick(2);
}

void MiniGameDriver::click_button(const vantr::lumora::Control& button)
{
    const auto at = button.absolute_position();
    // A button at (100, 50) of 80 x 21 is clicked at (140, 60), as the halves are whole numbers.
    click(at.x + button.dimensions().width / 2, at.y + button.dimensions().height / 2);
}

} // namespace testsupport
