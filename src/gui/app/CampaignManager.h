#pragma once

#include "logic/GamePacketClient.h"
#include "vantr/InternedString.h"

#include <functional>
#include <memory>

namespace vantr::game::core {
class CampaignPlayer;
class CampaignProgressBase;
}

namespace vantr::game::gui {
class LevelActionScreens;
class SessionControllerBase;
}

namespace vantr::game {

// Runs the actions of the current level one after another: asks the
// player's progress which action is next, opens its screen, and when that
// screen reports it done tells the progress and opens the next. The progress
// keeps which action comes next, so a level left or interrupted goes on at
// the same action when it is started again. It also loads the quests once
// per process, records dialogue answers, files the best-results entry when
// the campaign is complete, and for developers fast-forwards to a level.
class CampaignManager
{
public:
    // Screens come from `screens` (the game's builder when null).
    explicit CampaignManager(gui::SessionControllerBase* controller, gui::LevelActionScreens* screens = nullptr);
    ~CampaignManager();
    CampaignManager(const CampaignManager&) = delete;
    CampaignManager& operator=(const CampaignManager&) = delete;

    // A level's actions are over and some level is open to play.
    void set_on_level_done(std::function<void()> callback);
    // A dialogue answer has been recorded.
    void set_on_answer(std::function<void()> callback);

    // Both log the soft check "player" and answer none without one.
    std::shared_ptr<core::CampaignPlayer> campaign_player() const;
    core::CampaignProgressBase* campaign_progress() const;

    void start_level(const InternedString& level_id);
    void run_current_action();
    // The level's autosave goes; a completed action is counted; then the
    // next one runs.
    void finish_action(bool completed);

private:
    gui::SessionControllerBase* m_controller;
    gui::LevelActionScreens* m_screens;
    logic::GamePacketClient m_packet_client;
    std::function<void()> m_on_last_level_done;
    std::function<void()> m_on_level_done;
    std::function<void()> m_on_answer;
    // The campaign became complete; its best-results entry is still to file.
    bool m_campaign_complete = false;

    void run_dialog(const InternedString& level_id, std::size_t index);
    void run_scenario_action(const InternedString& level_id, std::size_t index);
    void run_minigame(const InternedString& level_id, std::size_t index);
    void run_game(const InternedString& level_id, std::size_t index);
    void run_comics(const InternedString& level_id, std::size_t index);
    void on_answer(const std::string& answer);
    void on_dialog_done(bool with_background);
    void level_won();
    void level_failed();
    void leave_level(bool pop);
    void on_campaign_complete();
    // Files the complete campaign's best-results entry once, with the score as it stands.
    void file_campaign_result();
    // Developers start at "debug/@start_level_id": every level before it is
    // played through.
    void fast_forward(const InternedString& target);
};

} // namespace vantr::game
