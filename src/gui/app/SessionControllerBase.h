#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vantr::game::core {
class Profiles;
class SingleSession;
}

namespace vantr::game::gui {

class BasicScreen;
class BestResultsScreen;
class CampaignScreen;
class ConfirmCloseGameScreen;
class ConfirmRemovePlayerScreen;
class ConfirmRemoveResultsScreen;
class ContinueSavedGameScreen;
class GameBreakScreen;
class GamePauseScreen;
class LoadingScreen;
class LoseLifeScreen;
class MainMenuScreen;
class MiniGameCompleteScreen;
class MissionFailedScreen;
class NewPlayerScreen;
class OptionsScreen;
class ScreenSystem;
class SelectGameModeScreen;
class SelectPlayerScreen;

// How the screens reach the session and each other. The controller owns
// one instance of each menu and notice screen: a getter builds a new one
// (with the screen system and the getter's arguments), destroys the one it
// held before, even when that one is still on the stack (the stack then
// drops it), and hands out the new one. Screens made elsewhere are pushed
// through push_screen / push_modal_screen, which keep them alive until the
// tick after their pop.
class SessionControllerBase
{
public:
    SessionControllerBase(ScreenSystem* screen_system, core::Profiles* profiles);
    SessionControllerBase(const SessionControllerBase&) = delete;
    SessionControllerBase& operator=(const SessionControllerBase&) = delete;
    virtual ~SessionControllerBase();

    // Once, on the first tick after the controller became current.
    virtual void on_started() {}
    // At the start of every tick.
    virtual void on_tick() {}

    ScreenSystem* screen_system() const;
    core::Profiles* profiles() const;
    // Null until the concrete controller has built its session.
    core::SingleSession* session() const;

    LoadingScreen* loading_screen(const std::string& skin_path);
    MainMenuScreen* main_menu_screen();
    NewPlayerScreen* new_player_screen(bool cancel_allowed);
    SelectPlayerScreen* select_player_screen();
    OptionsScreen* options_screen();
    ConfirmRemovePlayerScreen* confirm_remove_player_screen(const std::string& player_name);
    GameBreakScreen* game_break_screen();
    GamePauseScreen* game_pause_screen();
    MissionFailedScreen* mission_failed_screen();
    LoseLifeScreen* lose_life_screen();
    BestResultsScreen* best_results_screen();
    CampaignScreen* campaign_screen(bool resume);
    ContinueSavedGameScreen* continue_saved_game_screen();
    ConfirmRemoveResultsScreen* confirm_remove_results_screen();
    ConfirmCloseGameScreen* confirm_close_game_screen();
    SelectGameModeScreen* select_game_mode_screen();
    // The notice that a mini-game is complete; its button runs `on_continue`.
    MiniGameCompleteScreen* mini_game_complete_screen(std::function<void()> on_continue);

    // Keeps the screen alive until it has been popped, then queues the push.
    void push_screen(const std::shared_ptr<BasicScreen>& screen);
    void push_modal_screen(const std::shared_ptr<BasicScreen>& screen);
    // Once per tick: on_tick, then the popped live screens are released,
    // then the session's own tick.
    void on_calculating(std::uint64_t microseconds);
    void clear_live_screens();
    // Live screens held now (popped ones go on the next tick).
    std::size_t live_screen_count() const;

    // The developer's start at "debug/@start_level_id" comes once per run of
    // the game, one step per screen: true the first time a step asks.
    enum DeveloperStartStep { kStartFromMainMenu, kStartFromCampaign, kStartFromTrophyRoom, kStartStepCount };
    bool first_developer_start(DeveloperStartStep step);

protected:
    void set_session(core::SingleSession* session);

private:
    struct Impl_;
    std::unique_ptr<Impl_> m_impl;

    // Replaces the slot's screen with `screen` and hands it out.
    template <class T>
    T* replace(int slot, std::unique_ptr<T> screen);
};

} // namespace vantr::game::gui
