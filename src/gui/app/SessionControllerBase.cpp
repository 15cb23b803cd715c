/*
 * Owns the menu and notice screens and shares in the ownership of screens made elsewhere, while
 * the screen system's stack is given plain pointers. A getter builds a fresh screen and passes it
 * to replace, which puts it in the slot for its kind and destroys the one held there. Screens from
 * outside go through push_screen or push_modal_screen into the live list, and on_calculating drops
 * them once they report themselves closed. The session is a plain pointer that a derived
 * controller sets.
 */
#include "gui/app/SessionControllerBase.h"

#include "core/SingleSession.h"
#include "gui/app/BasicScreen.h"
#include "gui/app/ScreenSystem.h"
#include "gui/menus/BestResultsScreen.h"
#include "gui/menus/CampaignScreen.h"
#include "gui/menus/ConfirmCloseGameScreen.h"
#include "gui/menus/ConfirmRemovePlayerScreen.h"
#include "gui/menus/ConfirmRemoveResultsScreen.h"
#include "gui/menus/ContinueSavedGameScreen.h"
#include "gui/menus/GameBreakScreen.h"
#include "gui/menus/GamePauseScreen.h"
#include "gui/menus/LoadingScreen.h"
#include "gui/menus/LoseLifeScreen.h"
#include "gui/menus/MainMenuScreen.h"
#include "gui/menus/MiniGameCompleteScreen.h"
#include "gui/menus/MissionFailedScreen.h"
#include "gui/menus/NewPlayerScreen.h"
#include "gui/menus/OptionsScreen.h"
#include "gui/menus/SelectGameModeScreen.h"
#include "gui/menus/SelectPlayerScreen.h"
#include "vantr/LogChannel.h"

#include <array>
#include <list>
#include <utility>

namespace vantr::game::gui {

namespace {

const LogChannel g_log("Quenix.SessionController", LogChannel::kInfo, 0);

// The slots in declaration order; they are freed from the last to the first.
enum Slot : int
{
    kLoading,
    kMainMenu,
    kNewPlayer,
    kSelectPlayer,
    kOptions,
    kConfirmRemovePlayer,
    kGameBreak,
    kGamePause,
    kMissionFailed,
    kLoseLife,
    kBestResults,
    kCampaign,
    kContinueSavedGame,
    kConfirmRemoveResults,
    kConfirmCloseGame,
    kSelectGameMode,
    kMiniGameComplete,
    // Stays last, as it is the size of the slot array: the screens above are numbered 0 to 16,
    // which makes it 17. A new kind of screen goes above it, and its place there decides when it
    // is freed.
    kSlotCount
};

} // namespace

struct SessionControllerBase::Impl_
{
    ScreenSystem* screen_system;
    core::Profiles* profiles;
    // Not owned: nothing here deletes it, so whoever calls set_session must keep the session alive
    // or set null.
    core::SingleSession* session = nullptr;
    std::array<std::unique_ptr<BasicScreen>, kSlotCount> slots;
    std::list<std::shared_ptr<BasicScreen>> live_screens;
    // The braces start each flag at false, meaning that the step has not asked yet.
    std::array<bool, kStartStepCount> developer_started{};

    // The live list is let go before the slots, then the slots are emptied from kMiniGameComplete
    // back to kLoading. Written out here, the order does not depend on how the members are
    // declared.
    ~Impl_()
    {
        live_screens.clear();
        for (auto it = slots.rbegin(); it != slots.rend(); ++it)
            it->reset();
    }
};

SessionControllerBase::SessionControllerBase(ScreenSystem* screen_system, core::Profiles* profiles)
    : m_impl(std::make_unique<Impl_>())
{
    m_impl->screen_system = screen_system;
    m_impl->profiles = profiles;
}

// Defined here, where Impl_ is complete: the unique pointer to it could not be destroyed from the
// header, which only declares the type.
SessionControllerBase::~SessionControllerBase() = default;

ScreenSystem* SessionControllerBase::screen_system() const { return m_impl->screen_system; }

core::Profiles* SessionControllerBase::profiles() const { return m_impl->profiles; }

core::SingleSession* SessionControllerBase::session() const { return m_impl->session; }

void SessionControllerBase::set_session(core::SingleSession* session) { m_impl->session = session; }

// The slot must be the one kept for T, as the array holds plain BasicScreen pointers and nothing
// checks the match. Being defined here, the template can be used only by the getters of this file.
template <class T>
T* SessionControllerBase::replace(int slot, std::unique_ptr<T> screen)
{
    // Taken before the move below, which leaves `screen` empty.
    T* made = screen.get();
    // The new screen is made before the old one goes, as a getter that
    // replaces a screen still on the stack must leave the stack whole.
    m_impl->slots[slot] = std::move(screen);
    // The pointer is good until the same getter runs again or the controller goes. After two calls
    // of options_screen(), the pointer from the first call is dangling, so callers should not keep
    // one across calls.
    return made;
}

LoadingScreen* SessionControllerBase::loading_screen(const std::string& skin_path)
{
    return replace(kLoading, std::make_unique<LoadingScreen>(screen_system(), skin_path));
}

MainMenuScreen* SessionControllerBase::main_menu_screen()
{
    return replace(kMainMenu, std::make_unique<MainMenuScreen>(screen_system()));
}

NewPlayerScreen* SessionControllerBase::new_player_screen(bool cancel_allowed)
{
    return replace(kNewPlayer, std::make_unique<NewPlayerScreen>(screen_system(), cancel_allowed));
}

SelectPlayerScreen* SessionControllerBase::select_player_screen()
{
    return replace(kSelectPlayer, std::make_unique<SelectPlayerScreen>(screen_system()));
}

OptionsScreen* SessionControllerBase::options_screen()
{
    return replace(kOptions, std::make_unique<OptionsScreen>(screen_system()));
}

ConfirmRemovePlayerScreen* SessionControllerBase::confirm_remove_player_screen(const std::string& player_name)
{
    return replace(kConfirmRemovePlayer, std::make_unique<ConfirmRemovePlayerScreen>(screen_system(), player_name));
}

GameBreakScreen* SessionControllerBase::game_break_screen()
{
    return replace(kGameBreak, std::make_unique<GameBreakScreen>(screen_system()));
}

GamePauseScreen* SessionControllerBase::game_pause_screen()
{
    return replace(kGamePause, std::make_unique<GamePauseScreen>(screen_system()));
}

MissionFailedScreen* SessionControllerBase::mission_failed_screen()
{
    return replace(kMissionFailed, std::make_unique<MissionFailedScreen>(screen_system()));
}

LoseLifeScreen* SessionControllerBase::lose_life_screen()
{
    return replace(kLoseLife, std::make_unique<LoseLifeScreen>(screen_system()));
}

BestResultsScreen* SessionControllerBase::best_results_screen()
{
    return replace(kBestResults, std::make_unique<BestResultsScreen>(screen_system()));
}

CampaignScreen* SessionControllerBase::campaign_screen(bool resume)
{
    return replace(kCampaign, std::make_unique<CampaignScreen>(screen_system(), resume));
}

ContinueSavedGameScreen* SessionControllerBase::continue_saved_game_screen()
{
    return replace(kContinueSavedGame, std::make_unique<ContinueSavedGameScreen>(screen_system()));
}

ConfirmRemoveResultsScreen* SessionControllerBase::confirm_remove_results_screen()
{
    return replace(kConfirmRemoveResults, std::make_unique<ConfirmRemoveResultsScreen>(screen_system()));
}

ConfirmCloseGameScreen* SessionControllerBase::confirm_close_game_screen()
{
    return replace(kConfirmCloseGame, std::make_unique<ConfirmCloseGameScreen>(screen_system()));
}

SelectGameModeScreen* SessionControllerBase::select_game_mode_screen()
{
    return replace(kSelectGameMode, std::make_unique<SelectGameModeScreen>(screen_system()));
}

MiniGameCompleteScreen* SessionControllerBase::mini_game_complete_screen(std::function<void()> on_continue)
{
    // The callback is moved into the screen, so it lives as long as this slot's screen does.
    return replace(kMiniGameComplete, std::make_unique<MiniGameCompleteScreen>(screen_system(), std::move(on_continue)));
}

void SessionControllerBase::push_screen(const std::shared_ptr<BasicScreen>& screen)
{
    if (!screen)
        return;
    // Stored before the push, since the stack gets only a plain pointer: if the caller drops its
    // own share right after this call, the list still holds the screen.
    m_impl->live_screens.push_back(screen);
    m_impl->screen_system->push_screen(screen.get());
}

void SessionControllerBase::push_modal_screen(const std::shared_ptr<BasicScreen>& screen)
{
    if (!screen)
        return;
    // Held in the same list as the screens from push_screen, so both kinds are released by the
    // same sweep.
    m_impl->live_screens.push_back(screen);
    m_impl->screen_system->push_modal_screen(screen.get());
}

// The time argument is not used here. on_tick runs first, so a screen that closes during it is
// already released by the sweep below in the same tick. The object is destroyed there if the list
// held the last share.
void SessionControllerBase::on_calculating(std::uint64_t)
{
    on_tick();
    m_impl->live_screens.remove_if([](const std::shared_ptr<BasicScreen>& screen) { return screen->closed(); });
}

// Lets go of the screens whether they are closed or not. ScreenSystem calls it in its destructor,
// when no further tick will sweep the list.
void SessionControllerBase::clear_live_screens() { m_impl->live_screens.clear(); }

std::size_t SessionControllerBase::live_screen_count() const { return m_impl->live_screens.size(); }

bool SessionControllerBase::first_developer_start(DeveloperStartStep step)
{
    // The exchange sets the flag and gives back its old value: the first call finds false and
    // returns true, later ones find true and return false. Each step has its own flag, so using up
    // kStartFromMainMenu leaves kStartFromCampaign unused. kStartStepCount is the array's size,
    // not a step, and would index past its end.
    return !std::exchange(m_impl->developer_started[std::size_t(step)], true);
}

} // namespace vantr::game::gui
