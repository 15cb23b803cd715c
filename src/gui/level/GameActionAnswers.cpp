/*
 * Turns the actions raised by the logic into sounds, effects, score and modal screens. answer
 * picks a handler by the action's id, and the handler reads the typed data the action carries,
 * doing less or nothing when that is null. Some data also carries a reply: bad_click and the
 * dispatcher request write into it, and give_prize reads back what a listener wrote. Pictures are
 * made by the current LevelScreenParts, which may return none, and are then handed to the desktop
 * to be drawn.
 */
#include "gui/level/GameActionAnswers.h"

#include "core/CampaignBase.h"
#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/Foul.h"
#include "core/SingleSession.h"
#include "gui/minigames/MiniGameCatalogue.h"
#include "gui/minigames/MiniGameScreen.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/app/ScreenSystem.h"
#include "gui/level/FoulStart.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/Interface.h"
#include "gui/level/LevelScreenParts.h"
#include "gui/render/Lighting.h"
#include "gui/render/ObjRenderer.h"
#include "gui/level/SceneScroll.h"
#include "gui/level/Tutor.h"
#include "gui/menus/ConfirmTakeObjScreen.h"
#include "gui/menus/LoseLifeScreen.h"
#include "logic/DynamicObj.h"
#include "logic/DynamicObjData.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/GameActionAnimation.h"
#include "logic/GameActionCreateTooltip.h"
#include "logic/GameActionData_BadClick.h"
#include "logic/GameActionData_BonusTaskComplete.h"
#include "logic/GameActionData_DynObj.h"
#include "logic/GameActionData_GamePacketSender.h"
#include "logic/GameActionData_TakeObjScorePrize.h"
#include "logic/GameActionDynObjUnlock.h"
#include "logic/GameActionLightSourceChange.h"
#include "logic/GameActionRunMiniGame.h"
#include "logic/GameActionTakeObj.h"
#include "logic/MaterialObj.h"
#include "logic/ObjsDataManager.h"
#include "logic/PresentationData.h"
#include "logic/ScoreEvent.h"
#include "logic/Shape.h"
#include "platform/system/Rand.h"
#include "vantr/Expect.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/Sounds.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/Color.h"

namespace vantr::game::gui {

namespace {

const lumora::ConfigValueReadOnly<int> g_screen_width("screen/@lx", 1024);

// The values must match the ids the logic puts in its actions. An id without a case in answer
// falls to the default and is ignored. kCoinPrize has no case either: give_prize sends it for
// others to hear.
enum ActionId
{
    kLevelTime = 0,
    kLifeLost = 1,
    kAnimation = 3,
    kLightChanged = 4,
    kObjsInitialised = 5,
    kFoul = 6,
    kRunMiniGame = 7,
    kTake = 9,
    kCoinPrize = 10,
    kDynObjUnlocked = 11,
    kDynObjStateChanged = 12,
    kCompoundChanged = 15,
    kBadClick = 23,
    kBonusTaskSuccess = 28,
    kBonusTaskFailure = 29,
    kConfirmTake = 30,
    kNeedsDispatcher = 32,
    kTooltip = 56,
};

constexpr char kTakeEffects[] = "menu/game/take_obj_effects";
constexpr char kBonusFailText[] = "menu/game/interface/BonusTask/fail";
constexpr char kBonusFailColor[] = "menu/game/text_colors/bonus_task_fail";

void play(const char* name)
{
    lumora::play_sound(name);
}

// The division is done in floats, so the half survives: edges 10 and 15 give 12.5.
math::Point2<float> centre(const math::Box2<int>& box)
{
    return {float(box.left + box.right) / 2.0f, float(box.top + box.bottom) / 2.0f};
}

bool skin_enables(const std::string& path)
{
    // A missing skin or a missing "enable" counts as off; the value is read only once it is known
    // to exist.
    lumora::Skin* skin = lumora::common_skin();
    return skin && skin->value_exist(path, "enable") && skin->bool_value(path, "enable");
}

} // namespace

GameActionAnswers::GameActionAnswers(GameDesktop& desktop, SceneScroll& scroll)
    : m_desktop(desktop), m_scroll(scroll)
{
}

int GameActionAnswers::prize(const std::vector<math::Point2<int>>& groups, int index)
{
    if (index < 0 || std::size_t(index) >= groups.size())
        return 0;
    const math::Point2<int>& group = groups[std::size_t(index)];
    // Besides answering for a reversed group, this keeps the divisor below above zero. A group of
    // 5;10 goes on to 5 plus a remainder of 0 to 4, so 5 to 9.
    if (group.y <= group.x)
        return group.x;
    return group.x + platform::rand() % (group.y - group.x);
}

void GameActionAnswers::answer(const logic::GameAction& action)
{
    LevelScreenParts& parts = LevelScreenParts::current();
    switch (action.id) {
    case kLevelTime:
        level_time();
        break;
    case kLifeLost:
        lose_life();
        break;
    case kAnimation:
        if (auto animation = action.data<logic::GameActionAnimation>())
            if (auto renderer = parts.animation_renderer(m_desktop, *animation))
                m_desktop.add_renderer(renderer);
        break;
    case kLightChanged:
        // The light source is held weakly: if it has gone, or the level has no lighting, only the
        // sound is left of this answer.
        if (auto change = action.data<logic::GameActionLightSourceChange>())
            if (auto obj = change->obj.lock(); obj && m_desktop.lighting())
                m_desktop.lighting()->on_light_source_changed(*obj);
        play("data//sound//game//light_source_changed");
        break;
    case kObjsInitialised:
        if (m_desktop.lighting())
            m_desktop.lighting()->on_init_game_objs();
        break;
    case kFoul:
        start_foul(m_desktop);
        break;
    case kRunMiniGame:
        if (auto run = action.data<logic::GameActionRunMiniGame>())
            run_mini_game(*run);
        break;
    case kTake:
        if (auto take_data = action.data<logic::GameActionTakeObj>())
            take(*take_data);
        break;
    case kDynObjUnlocked:
        dyn_obj_unlocked(action);
        break;
    case kDynObjStateChanged:
        state_sound(action);
        break;
    case kCompoundChanged:
        play("data//sound//game//compound_obj_changed");
        break;
    case kBadClick:
        bad_click(action);
        break;
    case kBonusTaskSuccess:
        bonus_task_success(action);
        break;
    case kBonusTaskFailure:
        bonus_task_failure();
        break;
    case kConfirmTake:
        m_desktop.controller()->push_modal_screen(
            std::make_shared<ConfirmTakeObjScreen>(m_desktop.screen_system(), &m_desktop.game()));
        break;
    case kNeedsDispatcher:
        // A request answered through its own data: whoever raised the action finds the session's
        // dispatcher there afterwards. The pointer is borrowed and good only while the session
        // lives.
        if (auto data = action.data<logic::GameActionData_GamePacketSender>())
            data->game_packet_sender = &m_desktop.session().packets_sender();
        break;
    case kTooltip:
        if (auto tooltip = action.data<logic::GameActionCreateTooltip>())
            if (auto renderer = parts.tooltip_renderer(m_desktop, *tooltip))
                m_desktop.add_renderer(renderer);
        break;
    default:
        break;
    }
}

// The dynamic object's mini-game runs over the paused level: won or closed,
// the object hears the outcome; once the host is gone the level goes on.
void GameActionAnswers::run_mini_game(const logic::GameActionRunMiniGame& run)
{
    const auto screen = create_minigame_screen(m_desktop.screen_system(), run.type, run.id);
    // Copied out of the action, because the callbacks below run long after this call, when the
    // action may be gone. It may be empty, so both callbacks test it.
    const std::function<void(bool)> result = run.on_complete;
    screen->set_on_complete([result] {
        if (result)
            result(true);
    });
    screen->set_on_close([result] {
        if (result)
            result(false);
    });
    // The callback keeps a bare pointer to the desktop's game, so the desktop must outlive the
    // mini-game's screen. The resume on leaving pairs with the pause at the end of this method;
    // without it the level would stay stopped.
    logic::Game* game = &m_desktop.game();
    screen->set_on_leave([game] { game->resume(); });
    m_desktop.controller()->push_modal_screen(screen);
    game->pause();
}

void GameActionAnswers::level_time()
{
    const float now = m_desktop.play_time();
    if (core::CampaignPlayer* player = m_desktop.player()) {
        // The player keeps separate records by mode: slot 1 for single level play, slot 0 for
        // every other mode.
        const int mode = player->game_mode() == core::CampaignPlayer::kSingleLevelMode ? 1 : 0;
        core::LevelProgressRecord& record = player->level_records()[std::size_t(mode)];
        // The record is given the old stamp first and then the present time. The desktop's stamp
        // moves on only after that, since moving it earlier would lose the start of the span being
        // added. Without a player the stamp still moves.
        record.accumulate_time(m_desktop.time_stamp());
        record.set_time(now);
    }
    m_desktop.set_time_stamp(now);
}

// The notice's only button closes it: the level goes on.
void GameActionAnswers::lose_life()
{
    LoseLifeScreen* notice = m_desktop.controller()->lose_life_screen();
    ScreenSystem* system = m_desktop.screen_system();
    // The notice belongs to the controller and is used again for each lost life, so its callback
    // is set anew before every showing. It captures the screen system and not this object.
    notice->set_notify([system] { system->pop_screen(); });
    system->push_modal_screen(notice);
}

void GameActionAnswers::take(const logic::GameActionTakeObj& take_data)
{
    logic::MaterialObj* obj = take_data.obj;
    // Only an object with a picture on the scene earns coins. This is looked up before the effects
    // add renderers of their own.
    const bool has_renderer = obj && m_desktop.renderer_of(obj);
    take_obj_effects(take_data);
    if (has_renderer) {
        const core::CampaignBase* campaign = m_desktop.session().campaign();
        // The object's creation number is the index of its score group: number 3 draws from the
        // fourth group. A number outside the list gives 0, which give_prize drops.
        if (campaign)
            give_prize(prize(campaign->score_groups(), obj->obj_creation_data().number));
    }
    play(take_data.to_inventory ? "data//sound//game//take_obj_to_inventory" : "data//sound//game//take_obj");
    if (!obj)
        return;
    const logic::ObjsDataManager& catalogue = *m_desktop.game().objs_data_manager();
    // Taking an object also charges the tip, by the amount its current presentation names. A
    // presentation missing from the catalogue is reported and charges nothing.
    const std::string presentation = obj->presentation_curr_name();
    if (catalogue.presentation_exists(presentation))
        m_desktop.game().add_tip_charge(catalogue.presentation_data(presentation)->tip_progress);
    else
        expect_failed("game.objs_data_manager().presentation_exists(data.obj->presentation_curr_name())");
}

void GameActionAnswers::take_obj_effects(const logic::GameActionTakeObj& take_data)
{
    // The effects are built from the object's own picture, so an object without a renderer, or
    // with one of another kind, gets none. The two effects below are switched separately in the
    // skin and may run together.
    auto* renderer = dynamic_cast<ObjRenderer*>(m_desktop.renderer_of(take_data.obj).get());
    if (!renderer)
        return;
    LevelScreenParts& parts = LevelScreenParts::current();
    const std::string stars = std::string(kTakeEffects) + "/TakeObjEffectContourAndAlpha";
    if (skin_enables(stars))
        if (auto effect = parts.take_obj_effect(m_desktop, *renderer))
            m_desktop.add_renderer(effect);
    const std::string brush = std::string(kTakeEffects) + "/TakeObjEffectBrush";
    if (skin_enables(brush))
        if (auto effect = parts.brush_take_effect(m_desktop, *renderer, brush))
            m_desktop.add_renderer(effect);
}

// A purse already on the scene takes the prize; else a new purse counts it.
// The score is credited by the purse as it finishes.
void GameActionAnswers::give_prize(int amount)
{
    if (amount <= 0)
        return;
    auto data = std::make_shared<logic::GameActionData_TakeObjScorePrize>();
    data->prize = amount;
    logic::GameAction action(kCoinPrize, data);
    // The data is shared with the action, so what a listener writes during the send is seen here.
    // A flag found false afterwards means that the prize has been taken, and a second purse would
    // count it twice.
    m_desktop.session().packets_sender().send(action);
    if (!data->flag)
        return;
    if (auto purse = LevelScreenParts::current().purse_renderer(m_desktop, amount))
        m_desktop.add_renderer(purse);
}

void GameActionAnswers::bad_click(const logic::GameAction& action)
{
    play("data//sound//game//bad_click");
    auto data = action.data<logic::GameActionData_BadClick>();
    if (!data)
        return;
    Tutor* tutor = m_desktop.tutor();
    // A click counts as an error unless a tutor is there and says otherwise.
    data->count_error = !tutor || tutor->click_counts();
    // With ghost fouls the error is not to be reset by the foul; with the other kinds it is.
    data->reset_error_on_foul = m_desktop.foul().type != core::foul_ghosts;
}

void GameActionAnswers::state_sound(const logic::GameAction& action)
{
    auto data = action.data<logic::GameActionData_DynObj>();
    const std::shared_ptr<logic::DynamicObj> obj = data ? data->obj.lock() : nullptr;
    if (!obj)
        return;
    const logic::DynamicObjData& record = obj->dyn_data();
    if (record.change_state_sound.empty())
        return;
    const int count = int(obj->states().size());
    // The sound is numbered by the state before the current one, wrapped round the object's
    // states. With three states, index 1 gives 0 and index 0 gives -1, which wraps to 2; a sound
    // named "door" would then play as "door_2".
    int k = obj->state().index - 1;
    while (k < 0)
        k += count;
    while (k >= count)
        k -= count;
    lumora::play_sound("data//sound//game//" + record.change_state_sound + "_" + std::to_string(k));
}

void GameActionAnswers::dyn_obj_unlocked(const logic::GameAction& action)
{
    auto data = action.data<logic::GameActionDynObjUnlock>();
    if (data) {
        // With a picture to open, the callback goes to the effect instead of being called here, so
        // the unlock can wait for the animation.
        auto* renderer = dynamic_cast<ObjRenderer*>(m_desktop.renderer_of(data->obj).get());
        if (renderer) {
            if (auto effect = LevelScreenParts::current().open_obj_effect(m_desktop, *renderer, data->on_complete))
                m_desktop.add_renderer(effect);
        } else if (data->on_complete) {
            // Without a picture to open over, the unlock completes at once
            // rather than leaving the object locked for good.
            data->on_complete();
        }
    }
    play("data//sound//game//dyn_obj_unlock");
}

void GameActionAnswers::bonus_task_success(const logic::GameAction& action)
{
    auto data = action.data<logic::GameActionData_BonusTaskComplete>();
    // Without data the amount is 0; the popup and the sound still come.
    const int amount = data ? data->prize : 0;
    // The score is credited here at once, unlike the coin prize of a take, and only when the
    // player has a progress to hold it.
    if (core::CampaignPlayer* player = m_desktop.player(); player && player->progress())
        player->progress()->inc_score(amount, logic::bonus_task);
    if (Interface* panel = m_desktop.interface())
        if (auto popup = LevelScreenParts::current().score_popup(m_desktop, amount, centre(panel->bonus_task_rect())))
            m_desktop.add_renderer(popup);
    play("data/sound/game/BonusTask/success");
}

void GameActionAnswers::bonus_task_failure()
{
    lumora::Skin* common = lumora::common_skin();
    // A missing colour is reported but does not stop the text. The colour comes from the common
    // skin, the text from the current one.
    if (!common->value_exist(kBonusFailColor, "color"))
        expect_failed("common_skin().value_exist(\"menu/game/text_colors/bonus_task_fail\", \"color\")");
    if (Interface* panel = m_desktop.interface()) {
        const std::wstring text = lumora::skin()->text(kBonusFailText);
        if (auto renderer = LevelScreenParts::current().text_renderer(
                m_desktop, centre(panel->bonus_task_rect()), text, kBonusFailText, common->color(kBonusFailColor)))
            m_desktop.add_renderer(renderer);
    }
    play("data/sound/game/BonusTask/fail");
}

void GameActionAnswers::show_tip(const Objs& objs)
{
    std::vector<math::Box2<float>> boxes;
    for (const std::shared_ptr<logic::MaterialObj>& obj : objs) {
        for (const std::shared_ptr<BasicRenderer>& renderer : m_desktop.renderers()) {
            auto* obj_renderer = dynamic_cast<ObjRenderer*>(renderer.get());
            // A renderer whose object has gone locks to null and so matches no live object. The
            // search goes on after a match, so every picture of the object lights up.
            if (!obj_renderer || obj_renderer->game_object().lock() != obj)
                continue;
            obj_renderer->start_tip_lights();
            if (auto shape = obj_renderer->shape())
                boxes.push_back(shape->bounds());
        }
    }
    // Depends on the objects asked for, not on those found: the sound plays even if none of them
    // has a picture.
    if (!objs.empty())
        play("data//sound//game//tip");
    // Only shapes found above take part; when towards gives no target, the scene stays where it
    // is.
    if (auto rest = SceneScroll::towards(boxes, float(g_screen_width.value())))
        m_scroll.start_auto(*rest);
}

} // namespace vantr::game::gui
