/*
 * Steps a player through the ordered actions of campaign levels: dialogues, scenario actions,
 * mini-games, games and comics. start_level enters a level, and run_current_action shows the
 * screen for the action that the progress object says is next. The screen's callback comes back
 * through finish_action, which counts the action and calls run_current_action again, until the
 * index passes the last action and an owner's callback is called. The position is kept in the
 * progress object, not here. A campaign-complete packet only sets a flag, which
 * file_campaign_result later turns into a result entry.
 */
#include "gui/app/CampaignManager.h"

#include "core/CampaignBase.h"
#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/GameScoreResult.h"
#include "core/LevelActionData_Comics.h"
#include "core/LevelActionData_Dialog.h"
#include "core/LevelActionData_Game.h"
#include "core/LevelActionData_MiniGame.h"
#include "core/LevelActionData_ScenarioAction.h"
#include "core/LevelActionDescriptor.h"
#include "core/LevelDescriptor.h"
#include "core/LevelLocation.h"
#include "core/Profile.h"
#include "core/Quest.h"
#include "core/QuestMap.h"
#include "core/QuestTexts.h"
#include "core/QuestsEvents.h"
#include "core/ResultEntry.h"
#include "core/SingleSession.h"
#include "core/SubQuest.h"
#include "gui/app/LevelActionScreens.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "logic/GamePacketSender.h"
#include "vantr/Expect.h"
#include "vantr/ProfileScope.h"
#include "vantr/Throw.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/SkinSettings.h"

#include <algorithm>

namespace vantr::game {

namespace {

constexpr int kCampaignCompleteAction = 26;
constexpr int kScoreCampaignTotal = 2;

const lumora::ConfigValueReadOnly<std::string> g_levels_dir("levels/@dir", "data/logic/levels");
const lumora::ConfigValueReadOnly<bool> g_skip_dialogs("debug/@skip_dialogs", false);
const lumora::ConfigValueReadOnly<std::string> g_start_level_id("debug/@start_level_id", "");
const lumora::ConfigValueReadOnly<bool> g_cheating("debug/@cheating", false);

// The quests are read by the first manager and kept for the process.
struct Quests
{
    lumora::quests::QuestMap map;
    bool loaded = false;
    lumora::quests::Quest* main_quest = nullptr;
    lumora::quests::QuestsEvents events;
};

Quests& quests()
{
    static Quests instance;
    return instance;
}

void load_quests()
{
    Quests& q = quests();
    if (q.loaded)
        return;
    const ProfileScope scope("quests::init");
    q.map.load(g_levels_dir.value() + "/dialogs.xml");
    q.main_quest = q.map.quest("q");
    lumora::quests::load_quest_texts(lumora::text_file(), "menu/dialogs", q.map);
    // Set last, so a load that throws is tried again by the next manager.
    q.loaded = true;
}

// The dialogue of the main quest's step `id`; none when there is no such step.
std::shared_ptr<lumora::quests::QuestDialog> quest_dialog(const std::string& id)
{
    lumora::quests::Quest* quest = quests().main_quest;
    lumora::quests::SubQuest* step = quest ? quest->sub_quest(id) : nullptr;
    return step ? step->dialog() : nullptr;
}

bool is_empty(const InternedString& id)
{
    return !id.c_str() || !*id.c_str();
}

template <class T>
const T* action_data(const core::LevelActionDescriptor& action)
{
    // Gives null both for missing data and for data of another type than the action's type field
    // promises; the run methods check for this.
    return dynamic_cast<const T*>(action.data.get());
}

} // namespace

// Null `screens` selects the shared standard set. The controller's session has to exist already,
// because the packet sender is taken from it here.
CampaignManager::CampaignManager(gui::SessionControllerBase* controller, gui::LevelActionScreens* screens)
    : m_controller(controller), m_screens(screens ? screens : &gui::LevelActionScreens::standard())
{
    load_quests();
    m_packet_client.set_sender(&m_controller->session()->packets_sender());
    // Connected before fast_forward, so that a campaign completed by it can still set the flag.
    m_packet_client.connect(kCampaignCompleteAction, [this](logic::GameAction&) { on_campaign_complete(); });
    if (g_cheating.value() && !g_start_level_id.value().empty())
        fast_forward(InternedString(g_start_level_id.value()));
}

CampaignManager::~CampaignManager() = default;

void CampaignManager::set_on_level_done(std::function<void()> callback)
{
    m_on_level_done = std::move(callback);
}

void CampaignManager::set_on_answer(std::function<void()> callback)
{
    m_on_answer = std::move(callback);
}

std::shared_ptr<core::CampaignPlayer> CampaignManager::campaign_player() const
{
    std::shared_ptr<core::CampaignPlayer> player = m_controller->session()->player();
    VANTR_EXPECT(player);
    return player;
}

core::CampaignProgressBase* CampaignManager::campaign_progress() const
{
    const std::shared_ptr<core::CampaignPlayer> player = campaign_player();
    // A bare pointer that owns nothing: the methods here fetch it anew on each call and do not
    // store it.
    return player ? player->progress().get() : nullptr;
}

void CampaignManager::start_level(const InternedString& level_id)
{
    core::CampaignProgressBase* progress = campaign_progress();
    if (is_empty(level_id) || !progress)
        return;
    // Has to come first: run_current_action takes the level from progress, not from an argument.
    progress->enter_level(level_id);
    run_current_action();
}

void CampaignManager::run_current_action()
{
    core::CampaignProgressBase* progress = campaign_progress();
    const core::CampaignBase* campaign = m_controller->session()->campaign();
    if (!progress || !campaign)
        return;
    // The action counted last has ended with its screens.
    file_campaign_result();
    const InternedString level_id = progress->level_id_curr();
    if (is_empty(level_id))
        return;
    const core::LevelDescriptor& level = campaign->level(level_id);
    const std::int32_t index = progress->level_action_index(level_id);
    // The sign is tested before the cast, which would turn -1 into a huge index. With three
    // actions, 0 to 2 run and 3 falls through to the end of the level.
    if (index >= 0 && static_cast<std::size_t>(index) < level.actions.size()) {
        progress->action_started(level_id, index);
        const std::size_t at = static_cast<std::size_t>(index);
        switch (level.actions[at].type) {
        case core::LevelActionDescriptor::dialog:
            // A skipped dialogue counts as done, and finish_action calls back into this method, so
            // a run of dialogues nests deeper with each one.
            if (g_skip_dialogs.value())
                finish_action(true);
            else
                run_dialog(level_id, at);
            break;
        case core::LevelActionDescriptor::scenario_action: run_scenario_action(level_id, at); break;
        case core::LevelActionDescriptor::mini_game: run_minigame(level_id, at); break;
        case core::LevelActionDescriptor::game: run_game(level_id, at); break;
        case core::LevelActionDescriptor::comics: run_comics(level_id, at); break;
        default: break;
        }
        return;
    }
    // The owners handle the end of the campaign themselves.
    if (!progress->available_levels().empty()) {
        if (m_on_level_done)
            m_on_level_done();
    } else if (m_on_last_level_done) {
        m_on_last_level_done();
    }
}

// Ends the current action and moves on. With `completed` false nothing is counted here: a game
// screen finishes that way, since level_won and level_failed record its result themselves.
void CampaignManager::finish_action(bool completed)
{
    core::SingleSession& session = *m_controller->session();
    core::CampaignProgressBase* progress = campaign_progress();
    if (!progress)
        return;
    const InternedString level_id = progress->level_id_curr();
    session.remove_autosave(level_id);
    if (completed)
        progress->action_done(level_id, progress->level_action_index(level_id));
    run_current_action();
}

void CampaignManager::run_dialog(const InternedString& level_id, std::size_t index)
{
    const core::CampaignBase& campaign = *m_controller->session()->campaign();
    const auto* data = action_data<core::LevelActionData_Dialog>(campaign.level(level_id).actions[index]);
    // On a mismatch no screen is pushed and the action is not counted, so the campaign stays where
    // it is.
    if (!VANTR_EXPECT(data))
        return;
    const bool with_background = !data->background.empty();
    // Pushed first, so that the dialogue lies over its background.
    if (with_background) {
        const core::LevelLocation location = core::LevelLocation::from_name(data->background);
        if (auto scene = m_screens->background(m_controller->screen_system(), location))
            m_controller->push_modal_screen(scene);
    }
    auto screen = m_screens->dialog(
        m_controller->screen_system(), quest_dialog(data->id), quests().events,
        [this](const std::string& answer) { on_answer(answer); },
        [this, with_background] { on_dialog_done(with_background); });
    if (screen)
        m_controller->push_modal_screen(screen);
}

void CampaignManager::run_scenario_action(const InternedString& level_id, std::size_t index)
{
    const core::CampaignBase& campaign = *m_controller->session()->campaign();
    const auto* data = action_data<core::LevelActionData_ScenarioAction>(campaign.level(level_id).actions[index]);
    if (!VANTR_EXPECT(data))
        return;
    auto screen = m_screens->scenario_action(m_controller->screen_system(), quest_dialog(data->id), quests().events,
                                             data->image, [this] { on_dialog_done(false); });
    if (screen)
        m_controller->push_modal_screen(screen);
}

void CampaignManager::run_minigame(const InternedString& level_id, std::size_t index)
{
    const core::CampaignBase& campaign = *m_controller->session()->campaign();
    const auto* data = action_data<core::LevelActionData_MiniGame>(campaign.level(level_id).actions[index]);
    if (!VANTR_EXPECT(data))
        return;
    // Completing counts the action and goes on; closing leaves the level with the action uncounted
    // and pops nothing here.
    auto screen = m_screens->minigame(m_controller->screen_system(), data->mini_game_type, data->id,
                                      [this] { finish_action(true); }, [this] { leave_level(false); });
    if (screen)
        m_controller->push_modal_screen(screen);
}

void CampaignManager::run_game(const InternedString& level_id, std::size_t index)
{
    const core::CampaignBase& campaign = *m_controller->session()->campaign();
    const auto* data = action_data<core::LevelActionData_Game>(campaign.level(level_id).actions[index]);
    if (!VANTR_EXPECT(data))
        return;
    const core::LevelLocation location(level_id, data->fname);
    // The first two callbacks record the result and the third moves on, so the level's closing
    // screens can come between them. The fourth leaves the level and pops a screen.
    gui::LevelActionScreens::LevelCallbacks callbacks{
        [this] { level_won(); }, [this] { level_failed(); }, [this] { finish_action(false); },
        [this] { leave_level(true); }};
    if (auto screen = m_screens->level(m_controller->screen_system(), location, std::move(callbacks)))
        m_controller->push_screen(screen);
}

void CampaignManager::run_comics(const InternedString& level_id, std::size_t index)
{
    const core::CampaignBase& campaign = *m_controller->session()->campaign();
    const auto* data = action_data<core::LevelActionData_Comics>(campaign.level(level_id).actions[index]);
    if (!VANTR_EXPECT(data))
        return;
    auto screen = m_screens->comics(m_controller->screen_system(), data->images_folder, data->fragments_skin_path,
                                    [this] { finish_action(true); });
    if (screen)
        m_controller->push_screen(screen);
}

void CampaignManager::on_answer(const std::string& answer)
{
    // The answer is stored before the owner is told, so the callback can already find it in the
    // player.
    if (const std::shared_ptr<core::CampaignPlayer> player = campaign_player())
        player->add_chosen_answer(answer);
    if (m_on_answer)
        m_on_answer();
}

void CampaignManager::on_dialog_done(bool with_background)
{
    if (with_background)
        m_controller->screen_system()->pop_screen();
    // Follows the pop, because it may push the next action's screen, and a later pop would take
    // that one away.
    finish_action(true);
}

void CampaignManager::level_won()
{
    core::CampaignProgressBase* progress = campaign_progress();
    if (!progress)
        return;
    // Copied before action_done, so the autosave removed is the won level's even if progress moves
    // on to another.
    const InternedString level_id = progress->level_id_curr();
    progress->action_done(level_id, progress->level_action_index(level_id));
    m_controller->session()->remove_autosave(level_id);
}

// Records the failure without moving on; the action is not marked done here.
void CampaignManager::level_failed()
{
    core::CampaignProgressBase* progress = campaign_progress();
    if (!progress)
        return;
    const InternedString level_id = progress->level_id_curr();
    progress->action_failed(level_id, progress->level_action_index(level_id));
    m_controller->session()->remove_autosave(level_id);
}

// Leaves the action uncounted and does not call run_current_action, so nothing more runs until a
// level is started again.
void CampaignManager::leave_level(bool pop)
{
    if (core::CampaignProgressBase* progress = campaign_progress())
        progress->leave_level(progress->level_id_curr());
    if (pop)
        m_controller->screen_system()->pop_screen();
}

void CampaignManager::on_campaign_complete()
{
    // The last level's prize, bonuses and coins are credited after its
    // action is counted, on its closing screens: the entry waits for them.
    m_campaign_complete = true;
}

void CampaignManager::file_campaign_result()
{
    if (!m_campaign_complete)
        return;
    // Cleared before anything else, so one completion is filed at most once.
    m_campaign_complete = false;
    core::SingleSession& session = *m_controller->session();
    const std::shared_ptr<core::Profile> profile = session.profile();
    core::CampaignProgressBase* progress = campaign_progress();
    if (!profile || !progress)
        return;
    session.add_result(core::ResultEntry(
        profile->name(), std::make_shared<core::GameScoreResult>(progress->score(kScoreCampaignTotal))));
}

// Runs through the open levels, marking their actions started and done without screens, until
// `target` is open. Returns with the target not entered, so it still has to be started; throws
// when it cannot be reached.
void CampaignManager::fast_forward(const InternedString& target)
{
    core::CampaignProgressBase* progress = campaign_progress();
    const core::CampaignBase* campaign = m_controller->session()->campaign();
    if (!progress || !campaign)
        return;
    // A pass that completes nothing would repeat for ever: the target is
    // then out of reach as well.
    bool advanced = true;
    // The list is fetched again after each pass, because completed levels can open new ones. If
    // finishing the only open level opens the target, the second pass finds it and returns.
    for (std::vector<InternedString> open = progress->available_levels(); !open.empty() && advanced;
         open = progress->available_levels()) {
        advanced = false;
        for (const InternedString& level_id : open) {
            if (level_id == target)
                return;
            progress->enter_level(level_id);
            const std::size_t count = campaign->level(level_id).actions.size();
            // Begins at the level's stored index, so actions already behind it are not repeated:
            // with index 1 of 3 actions, only 1 and 2 are marked.
            for (std::int32_t index = progress->level_action_index(level_id);
                 index >= 0 && static_cast<std::size_t>(index) < count; ++index) {
                progress->action_started(level_id, index);
                progress->action_done(level_id, index);
                advanced = true;
            }
        }
    }
    // The passes may have completed the campaign; its entry is filed here because the throw below
    // keeps run_current_action from doing it.
    file_campaign_result();
    VANTR_THROW_RUNTIME_ERROR(std::string("Could not start level = ") + target.c_str());
}

} // namespace vantr::game
