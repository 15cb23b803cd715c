/*
 * Ties a level's desktop to the screen stack. Impl_ owns the desktop and the handlers that answer
 * the modal screens, while GameScreen passes ticks and activation on and hooks the desktop's menu,
 * pause and failure callbacks. Every modal opens in the same steps: pause the desktop, fetch the
 * screen from the session controller, set its notify callback, push it. The matching handler in
 * Impl_ then resumes the level or leaves it, so a new modal needs both halves.
 */
#include "gui/level/GameScreen.h"

#include "core/SingleSession.h"
#include "gui/app/CursorManager.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/level/CursorHideFoul.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/Interface.h"
#include "gui/menus/GameBreakScreen.h"
#include "gui/menus/GamePauseScreen.h"
#include "gui/menus/MissionFailedScreen.h"
#include "gui/menus/OptionsScreen.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "logic/LevelMarking.h"
#include "vantr/ProfileScope.h"
#include "lumora/Sounds.h"

namespace vantr::game::gui {

struct GameScreen::Impl_
{
    Impl_(GameScreen& screen, ScreenSystem* system, const core::LevelLocation& level)
        : screen(screen),
          session(system->session_controller()->session()),
          desktop(screen.control(), system, system->session_controller().get(), &level)
    {
    }

    // Members are destroyed only after this body, so the desktop is still whole while the level is
    // saved.
    ~Impl_()
    {
        if (desktop.is_level_playable())
            desktop.autosave_if_running();
        on_level_failed = nullptr;
    }

    GameScreen& screen;
    core::SingleSession* session;
    GameDesktop desktop;
    bool started = false;
    // The focus state on_calculate() saw last, kept so that a loss of focus is acted on once and
    // not on every tick spent in the background.
    bool app_active = true;
    std::function<void()> on_level_failed;

    ScreenSystem& system() const { return *screen.screen_system(); }
    SessionControllerBase& controller() const { return *system().session_controller(); }

    void on_break_menu_button(GameBreakScreen::ButtonId id);
    void on_options_closed();
    void on_pause_closed();
    void on_mission_failed();
    void on_mission_failed_button(MissionFailedScreen::ButtonId id);
};

GameScreen::GameScreen(ScreenSystem* system, const core::LevelLocation& level)
    : BasicScreen(system, kSkinPath), m(std::make_unique<Impl_>(*this, system, level))
{
    m->desktop.set_position({0, 0});
    m->desktop.set_dimensions(control().dimensions());
    m->desktop.set_on_menu([this] { show_break_menu(); });
    m->desktop.set_on_pause([this] { show_pause_screen(); });
    m->desktop.set_on_level_failed([this] { m->on_mission_failed(); });
}

GameScreen::~GameScreen()
{
    // The action must go out before m.reset(), which destroys Impl_ and with it the desktop and
    // this session pointer.
    if (m->session) {
        logic::GameAction stop_loading(36);
        m->session->packets_sender().send(stop_loading);
    }
    m.reset();
}

void GameScreen::set_on_level_complete(std::function<void()> callback)
{
    m->desktop.set_on_level_complete(std::move(callback));
}

void GameScreen::set_on_level_finished(std::function<void()> callback)
{
    m->desktop.set_on_level_finished(std::move(callback));
}

void GameScreen::set_on_level_failed(std::function<void()> callback)
{
    // Kept in Impl_ because the desktop's own slot already holds on_mission_failed(), which calls
    // this one; setting it on the desktop would replace the notice.
    m->on_level_failed = std::move(callback);
}

void GameScreen::set_on_campaign(std::function<void()> callback)
{
    // Without a panel the callback is dropped, not stored for later, so it has to be set while the
    // panel exists.
    if (Interface* panel = m->desktop.interface())
        panel->set_on_campaign(std::move(callback));
}

GameDesktop& GameScreen::desktop()
{
    return m->desktop;
}

void GameScreen::on_activated()
{
    BasicScreen::on_activated();
    if (m->desktop.cursor_hide().running())
        m->desktop.cursor_hide().on_screen_activated();
}

void GameScreen::on_deactivated()
{
    BasicScreen::on_deactivated();
    m->desktop.on_screen_deactivated();
}

void GameScreen::on_calculate()
{
    ProfileScope scope("GameScreen::on_calculate()");
    BasicScreen::on_calculate();
    // Waits for a tick after prepare_game() has run, and acts only on an empty playlist so that
    // one already set is left alone.
    if (m->started && m->desktop.is_enabled() && playlist().empty())
        set_playlist(m->desktop.game().level_marking().music_path());
    if (!m->started) {
        m->desktop.prepare_game();
        m->started = true;
    } else {
        const bool active = m->system().app_active();
        if (active != m->app_active) {
            // Recorded even when another screen is on top, so a focus loss under a modal does not
            // open the pause screen once that modal closes.
            m->app_active = active;
            if (!active && m->system().top_screen() == this)
                show_pause_screen();
        }
        m->desktop.calculate();
    }
    m->desktop.invalidate();
}

void GameScreen::show_break_menu()
{
    if (dynamic_cast<GameBreakScreen*>(m->system().top_screen()))
        return;
    m->desktop.pause();
    GameBreakScreen* menu = m->controller().game_break_screen();
    menu->set_notify([this](GameBreakScreen::ButtonId id) { m->on_break_menu_button(id); });
    m->system().push_modal_screen(menu);
}

void GameScreen::Impl_::on_break_menu_button(GameBreakScreen::ButtonId id)
{
    system().pop_screen();
    if (id == GameBreakScreen::kContinue) {
        desktop.resume();
    } else if (id == GameBreakScreen::kOptions) {
        // The level stays paused while the options replace the menu; on_options_closed() is what
        // resumes it.
        OptionsScreen* options = controller().options_screen();
        options->set_notify([this](OptionsScreen::ButtonId) { on_options_closed(); });
        system().push_modal_screen(options);
    } else if (id == GameBreakScreen::kExit) {
        // The save comes before leave_level(). The menu is already popped, so the two pops below
        // take the two screens that lay under it.
        if (desktop.is_level_playable())
            desktop.autosave_if_running();
        desktop.leave_level();
        system().pop_screen();
        system().pop_screen();
    }
}

void GameScreen::Impl_::on_options_closed()
{
    system().pop_screen();
    desktop.resume();
}

void GameScreen::show_pause_screen()
{
    if (m->desktop.is_paused())
        return;
    m->desktop.pause();
    GamePauseScreen* pause = m->controller().game_pause_screen();
    pause->set_notify([this] { m->on_pause_closed(); });
    m->system().push_modal_screen(pause);
}

void GameScreen::Impl_::on_pause_closed()
{
    // Pops nothing itself, unlike the handlers of the other modals.
    desktop.resume();
}

void GameScreen::Impl_::on_mission_failed()
{
    desktop.pause();
    MissionFailedScreen* notice = controller().mission_failed_screen();
    notice->set_notify([this](MissionFailedScreen::ButtonId id) { on_mission_failed_button(id); });
    system().push_modal_screen(notice);
    if (on_level_failed)
        on_level_failed();
    lumora::play_sound("data//sound//game//game_level_failed");
}

void GameScreen::Impl_::on_mission_failed_button(MissionFailedScreen::ButtonId id)
{
    system().pop_screen();
    desktop.leave_level();
    // Restart also removes the screen that lay under the notice; any other button stops after
    // leaving the level.
    if (id == MissionFailedScreen::kRestart)
        system().pop_screen();
}

} // namespace vantr::game::gui
