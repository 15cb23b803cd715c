/*
 * Drives one tick of play on the desktop. calculate() runs step() while the desktop is enabled;
 * step() advances the logic first, then scrolling, play time, tutor and level end, so these see
 * the mission as this tick left it. The cursor, tooltip, sounds and fairies follow even during a
 * pause. Input and answers share one scroll state with the step.
 */
#include "gui/level/LevelPlay.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/Foul.h"
#include "gui/app/CursorManager.h"
#include "gui/app/ScreenSystem.h"
#include "gui/level/CursorHideFoul.h"
#include "gui/level/FoulBlot.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/LevelSoundsPlayer.h"
#include "gui/level/Tutor.h"
#include "logic/Game.h"
#include "logic/Mission.h"
#include "vantr/ProfileScope.h"
#include "lumora/ConfigValueReadOnly.h"

namespace vantr::game::gui {

namespace {

const lumora::ConfigValueReadOnly<float> g_camera_speed("game/@camera_speed", 100.0f);
const lumora::ConfigValueReadOnly<unsigned> g_zone_width("game/@scrolling_zone_width", 200u);
const lumora::ConfigValueReadOnly<float> g_ghost_kick_time("game/@ghost_kick_time", 0.5f);
const lumora::ConfigValueReadOnly<float> g_error_for_foul("bad_clicks/@error_for_foul", 5.0f);

} // namespace

// Members are built in the order the class declares them, so m_scroll exists before m_input and
// m_answers receive it. Keep it declared ahead of them.
LevelPlay::LevelPlay(GameDesktop& desktop)
    : m_desktop(desktop),
      m_level_end(desktop),
      m_lighting_tip(desktop),
      m_fairies(desktop),
      m_input(desktop, m_scroll),
      m_answers(desktop, m_scroll)
{
}

void LevelPlay::calculate()
{
    if (m_desktop.is_enabled())
        step();
    // Updated even while the desktop is disabled, unlike everything in step().
    m_desktop.cursor_hide().update(m_desktop.play_time());
}

void LevelPlay::reset()
{
    m_level_end.reset();
}

void LevelPlay::on_screen_deactivated()
{
    // Needed here because a disabled desktop no longer reaches choose_cursor(), which would
    // otherwise give the cursor back.
    m_cursor.give_back(m_desktop.screen_system()->cursor_manager());
}

void LevelPlay::step()
{
    ProfileScope scope("GameDesktop::Impl_::calculate()");
    logic::Game& game = m_desktop.game();
    if (m_desktop.is_paused()) {
        // Forgets held keys, so a key pressed before the pause does not go on scrolling after it.
        m_scroll.clear_keys();
    } else {
        // Milliseconds to seconds: a 20 ms tick gives 0.02.
        const float dt = float(m_desktop.screen_system()->tick_ms()) / 1000.0f;
        game.update(dt);
        m_scroll.step(m_desktop.scene_box(), m_desktop.cursor_position(), dt,
                      {g_camera_speed.value(), g_zone_width.value()},
                      [&game](float distance) { game.scroll_planes(distance); });
        count_play_time(dt);
        const std::shared_ptr<logic::Mission>& mission = game.mission();
        // A level without a mission counts as running for the tutor, while count_play_time() adds
        // nothing for it.
        const bool running = !mission || mission->status() == logic::Mission::kRunning;
        if (m_desktop.has_level_id() && game.edit_mode() == 0 && running && m_desktop.tutor())
            m_desktop.tutor()->update();
        if (m_desktop.has_level_id()) {
            ProfileScope check("check mission");
            // The status is read anew, after the tutor's update, and passed on for every tick the
            // mission stays ended; LevelEnd sees to it that nothing repeats.
            if (mission && mission->status() != logic::Mission::kRunning)
                m_level_end.run(mission->status());
        }
        m_desktop.blot().update(dt);
    }
    {
        ProfileScope cursor_scope("cursor");
        choose_cursor();
    }
    m_lighting_tip.update();
    m_desktop.level_sounds_player().update();
    m_fairies.update();
}

void LevelPlay::count_play_time(float dt)
{
    const std::shared_ptr<logic::Mission>& mission = m_desktop.game().mission();
    // The tick in which the mission ends is not counted, as the logic has already been updated.
    if (!m_desktop.has_level_id() || !mission || mission->status() != logic::Mission::kRunning)
        return;
    core::CampaignPlayer* player = m_desktop.player();
    if (player && player->progress())
        player->progress()->add_time(dt);
}

void LevelPlay::choose_cursor()
{
    CursorManager& cursors = m_desktop.screen_system()->cursor_manager();
    if (m_desktop.is_paused() || !m_desktop.is_on_top_screen()) {
        // Repeated on every paused or covered tick, so giving back must bear being called again.
        m_cursor.give_back(cursors);
        return;
    }
    DesktopCursor::Scene scene;
    scene.accepts_clicks = m_desktop.scene_accepts_clicks();
    scene.logic_cursor = m_desktop.game().cursor_kind();
    scene.play_time = m_desktop.play_time();
    scene.last_ghost_hit = m_desktop.last_ghost_hit();
    scene.ghost_kick_time = g_ghost_kick_time.value();
    scene.ghost_alive = m_desktop.ghost_alive();
    m_cursor.apply(cursors, DesktopCursor::wanted(scene));
    // The alpha is set after apply(), on the cursor just chosen, and follows the error meter
    // against the foul limit.
    if (m_desktop.foul().type == core::foul_cursor_hide)
        cursors.set_alpha(DesktopCursor::fade_alpha(m_desktop.game().error_meter().error(), g_error_for_foul.value()));
}

} // namespace vantr::game::gui
