/*
 * Turns a finished mission into its outcome, once per level. run() may come on tick after tick
 * with the same state, so flags record which steps are done and reset() clears them for the next
 * start. Completion first tells the desktop's callback, then asks on each call whether anything
 * still holds it back, and at last credits the score and pushes the table. Closing the table leads
 * to on_table_closed(), which leaves the level. Failure clears counters, rolls the player back and
 * saves.
 */
#include "gui/level/LevelEnd.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/LevelLocation.h"
#include "core/Profile.h"
#include "core/Profiles.h"
#include "core/ResultsManager.h"
#include "core/ScoreLevelResult.h"
#include "core/SingleSession.h"
#include "gui/app/GameAppBase.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/level/DesktopRestart.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/LevelEndScreens.h"
#include "gui/level/SoundVariants.h"
#include "gui/menus/LevelCompleteScreen.h"
#include "gui/menus/ScalingGameScreen.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/GameActionData_BonusGoodClicks.h"
#include "logic/GameActionData_BonusWithoutTips.h"
#include "logic/GameActionData_Bool.h"
#include "logic/Mission.h"
#include "logic/ScoreEvent.h"
#include "logic/TaskListType.h"
#include "lumora/gui/Skin.h"

namespace vantr::game::gui {

namespace {

constexpr int kCompletionOffer = 27;
constexpr int kBonusGoodClicks = 34;
constexpr int kBonusWithoutTips = 35;
constexpr int kLevelScore = 0;
constexpr char kTable[] = "menu/LevelCompleteScreen/table_bonuses/";

std::wstring table_text(const std::string& name)
{
    return lumora::skin()->text(kTable + name);
}

// The pointer is borrowed from the player. Null covers both no player and a player without
// progress, so callers need one test.
core::CampaignProgressBase* progress_of(core::CampaignPlayer* player)
{
    return player ? player->progress().get() : nullptr;
}

// The value a bonus writes into its payload (0: no bonus).
template <class Payload>
int ask_bonus(core::SingleSession& session, int id)
{
    auto data = std::make_shared<Payload>();
    logic::GameAction action(id, data);
    // The payload is shared with the action and read straight after send(), so an answer counts
    // only if it is written during the call.
    session.packets_sender().send(action);
    return data->value;
}

} // namespace

LevelEnd::LevelEnd(GameDesktop& desktop) : m_desktop(desktop)
{
}

void LevelEnd::reset()
{
    m_complete_told = false;
    m_complete_handled = false;
    m_failure_handled = false;
}

// A failure that arrives while the scene refuses clicks is not lost: nothing is marked, so a later
// call with the same state tries again.
void LevelEnd::run(int mission_state)
{
    if (mission_state == logic::Mission::kComplete)
        complete();
    else if (mission_state == logic::Mission::kFailed && m_desktop.scene_accepts_clicks() && !m_failure_handled)
        fail();
}

void LevelEnd::complete()
{
    // Told apart from m_complete_handled because the offer below can be refused for many ticks,
    // and the callback must not repeat on each of them.
    if (!m_complete_told) {
        if (m_desktop.on_level_complete())
            m_desktop.on_level_complete()();
        save_profiles();
        m_complete_told = true;
    }
    if (m_complete_handled || !offer_completion())
        return;
    show_table();
    m_complete_handled = true;
}

// Effects still showing (the purse counting its coins) hold the end back.
bool LevelEnd::offer_completion()
{
    auto offer = std::make_shared<logic::GameActionData_Bool>();
    // Starts as true, so completion goes ahead when nobody answers; a receiver has to write false
    // to delay it.
    offer->value = true;
    logic::GameAction action(kCompletionOffer, offer);
    m_desktop.session().packets_sender().send(action);
    return offer->value;
}

void LevelEnd::show_table()
{
    core::SingleSession& session = m_desktop.session();
    logic::Game& game = m_desktop.game();
    core::CampaignPlayer* player = m_desktop.player();
    core::CampaignProgressBase* progress = progress_of(player);
    // Outside campaign mode lives and points are not stored. fail() switches the same carry-over
    // flag off.
    if (player && player->game_mode() == core::CampaignPlayer::kCampaignMode) {
        player->set_carry_over(true);
        player->store_carried(game.lives(), game.points());
    }
    // Must be read before the first credit() call, since the table is given the score from before
    // the bonuses as well as the total after them.
    const int score_before = progress ? progress->score(kLevelScore) : 0;
    std::vector<LevelCompleteScreen::Row> rows;
    // Keeps the table and the score in step: each row shows the very amount that is credited.
    // Without progress the rows still appear, but both scores shown are 0.
    const auto credit = [&](const std::string& name, int amount, logic::ScoreEvent kind) {
        rows.push_back({table_text(name), amount});
        if (progress)
            progress->inc_score(amount, kind);
    };
    credit("level_complete", game.level_marking().prize(), logic::level_prize);
    // A zero answer adds neither a row nor score, so the table lists just the bonuses that were
    // earned.
    if (const int good = ask_bonus<logic::GameActionData_BonusGoodClicks>(session, kBonusGoodClicks))
        credit("BonusGoodClicks", good, logic::bonus_good_clicks);
    if (const int no_tips = ask_bonus<logic::GameActionData_BonusWithoutTips>(session, kBonusWithoutTips))
        credit("BonusWithoutTips", no_tips, logic::bonus_without_tips);
    // The credited bonuses are kept even if the game ends on the table.
    save_profiles();

    // Read back from the progress after the credits, not summed from the rows.
    const int total = progress ? progress->score(kLevelScore) : 0;
    const std::shared_ptr<core::Profile> profile = session.profile();
    auto result = std::make_shared<core::ScoreLevelResult>(profile ? profile->name() : std::string(),
                                                           m_desktop.level().id.c_str(), total);
    session.results_manager().add_level_result(result);
    // The result is added first, so that its own place can be looked up. Places count from 0 here
    // and the table gets place + 1: place 0 is shown as 1.
    const unsigned place = session.results_manager().level_place(result);

    std::shared_ptr<LevelCompleteScreen> table =
        LevelEndScreens::level_complete(m_desktop, [this] { on_table_closed(); });
    table->set_rows(rows);
    table->set_level_score(score_before);
    table->set_result(total, int(place) + 1);
    m_desktop.controller()->push_modal_screen(table);
    play_sound_variant("data//sound//game//game_level_complete");
    game_app().stop_music();
}

void LevelEnd::fail()
{
    if (core::CampaignPlayer* player = m_desktop.player()) {
        if (player->game_mode() == core::CampaignPlayer::kCampaignMode)
            player->set_carry_over(false);
        // Mode 1 has its own counters in slot 1, and every other mode uses slot 0.
        core::ModeState& counters = player->mode_states()[std::size_t(player->game_mode() == 1 ? 1 : 0)];
        counters.count_a = counters.count_b = counters.count_c = 0;
    }
    if (m_desktop.on_level_failed())
        m_desktop.on_level_failed()();
    // Set before the rollback, so further ticks in the failed state do not roll back again.
    m_failure_handled = true;
    save_profiles();
    DesktopRestart(m_desktop).restore_snapshot();
    // The rolled-back player is what must survive a quit from the notice.
    save_profiles();
}

void LevelEnd::on_table_closed()
{
    ScreenSystem* system = m_desktop.screen_system();
    system->pop_screen();
    // Copied while the desktop is at hand, because it is called after the screen under the table
    // has been popped too.
    const GameDesktop::Callback finished = m_desktop.on_level_finished();
    lumora::Skin* common = lumora::common_skin();
    // The transition needs a common skin that names a background for it, and is skipped in the
    // differences play mode.
    const bool scaling = m_desktop.game().play_mode() != int(logic::TaskListType::differences) && common &&
                         common->value_exist("menu/ScalingGameScreen", "background_fname");
    if (scaling) {
        // Built before the second pop, because it takes its pictures from the desktop's scene and
        // panel.
        std::shared_ptr<ScalingGameScreen> screen = LevelEndScreens::scaling(m_desktop, finished);
        system->pop_screen();
        m_desktop.controller()->push_screen(screen);
        return;
    }
    system->pop_screen();
    if (finished)
        finished();
}

void LevelEnd::save_profiles()
{
    if (core::Profiles* profiles = m_desktop.session().profiles())
        profiles->save();
}

} // namespace vantr::game::gui
