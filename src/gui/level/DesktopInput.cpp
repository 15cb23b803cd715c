/*
 * Sorts the level's events by type and by two conditions: whether another handler has already
 * taken the event, and whether the level is paused. Pointer presses go to the scene or to the
 * editor's selection depending on edit mode, and the editor hears presses and releases in either
 * case. Keys go to the editor first, then to the level's own keys, and last to the developer's.
 * The returned result says whether the event counts as used here.
 */
#include "gui/level/DesktopInput.h"

#include "core/SingleSession.h"
#include "gui/app/CursorManager.h"
#include "gui/app/ScreenSystem.h"
#include "gui/editor/DesktopEditing.h"
#include "gui/level/DesktopAutosave.h"
#include "gui/level/GameDesktop.h"
#include "gui/render/GhostRenderer.h"
#include "gui/level/Interface.h"
#include "gui/level/LevelScreenParts.h"
#include "gui/render/ObjRenderer.h"
#include "gui/level/SceneScroll.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/GameActionData_OnClick.h"
#include "logic/MaterialObj.h"
#include "logic/Mission.h"
#include "logic/Place.h"
#include "vantr/Profiler.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/CharEvent.h"
#include "lumora/gui/ContextPressEvent.h"
#include "lumora/gui/ContextReleaseEvent.h"
#include "lumora/gui/KeyPressEvent.h"
#include "lumora/gui/KeyReleaseEvent.h"
#include "lumora/gui/MiddlePressEvent.h"
#include "lumora/gui/MiddleReleaseEvent.h"
#include "lumora/gui/PositionEvent.h"
#include "lumora/gui/SelectPressEvent.h"
#include "lumora/gui/SelectReleaseEvent.h"
#include "lumora/gui/WheelEvent.h"

namespace vantr::game::gui {

using namespace vantr::lumora;

namespace {

const ConfigValueReadOnly<bool> g_cheating("debug/@cheating", false);
const ConfigValueReadOnly<bool> g_play_open_obj("debug/@play_open_obj", false);

constexpr int kClick = 24;
enum Key
{
    kEscape = 27,
    kSpace = 32,
    kLeft = 37,
    kRight = 39,
    kComplete = 'C',
    kProfile = 'P',
    kFail = 'X',
    kSave = 113,  // F2
    kRestore = 114,  // F3
};

// The fold stops at the first type that fits. A dynamic cast also accepts classes derived from a
// listed event.
template <class... Events>
bool is_one_of(const events::Event& event)
{
    return (... || (dynamic_cast<const Events*>(&event) != nullptr));
}

} // namespace

DesktopInput::DesktopInput(GameDesktop& desktop, SceneScroll& scroll) : m_desktop(desktop), m_scroll(scroll)
{
}

ActivationResult DesktopInput::activate(const events::Event& event) const
{
    return ActivationResult(is_one_of<PositionEvent, SelectPressEvent, SelectReleaseEvent, ContextPressEvent,
                                      ContextReleaseEvent, WheelEvent, MiddlePressEvent, MiddleReleaseEvent,
                                      CharEvent, KeyPressEvent, KeyReleaseEvent>(event));
}

HandlingResult DesktopInput::handle(const events::Event& event)
{
    const bool free = event.handled_by() == nullptr;
    // Pause blocks pointer play but not the keys, which test only `free` below; Space and the
    // arrows therefore still arrive while the level is paused.
    const bool playing = free && !m_desktop.is_paused();
    const bool edit_mode = m_desktop.game().edit_mode() != 0;
    DesktopEditing& editing = m_desktop.editing();
    // Releases are passed on before the test of `free`, so the editor hears of one even when
    // another handler took it or the level is paused.
    if (dynamic_cast<const ContextReleaseEvent*>(&event))
        editing.context_release();
    else if (dynamic_cast<const SelectReleaseEvent*>(&event))
        editing.select_release();
    if (dynamic_cast<const PositionEvent*>(&event))
        return HandlingResult(playing);
    // A press the scene may take goes to it, or in place editing to the
    // editor's selection; the editor's own handler hears every press after.
    if (dynamic_cast<const SelectPressEvent*>(&event)) {
        if (playing && edit_mode)
            editing.edit_press();
        else if (playing)
            scene_press();
        editing.select_press();
        return HandlingResult(playing);
    }
    if (dynamic_cast<const ContextPressEvent*>(&event)) {
        if (playing && edit_mode)
            editing.edit_context_press();
        editing.context_press();
        return HandlingResult(playing);
    }
    if (!free)
        return HandlingResult(false);
    // The editor sees the key first. When it takes the key, neither the level's keys nor the
    // developer's run for this press.
    if (const auto* press = dynamic_cast<const KeyPressEvent*>(&event)) {
        // The editor's keys, like every developer key, leave the press
        // unhandled.
        if (editing.key_press(press->key()))
            return HandlingResult(false);
        return key_press(press->key());
    }
    if (const auto* release = dynamic_cast<const KeyReleaseEvent*>(&event)) {
        if (release->key() == kLeft)
            m_scroll.set_left_key(false);
        else if (release->key() == kRight)
            m_scroll.set_right_key(false);
    }
    return HandlingResult(false);
}

void DesktopInput::scene_press()
{
    // Read once, so that the ghosts and the panel are tested against the same point.
    const math::Point2<int> pointer = m_desktop.cursor_position();
    // The desktop holds the ghosts weakly: one that is already gone is skipped, and the lock keeps
    // a living one in existence through its `on_click`.
    for (const std::weak_ptr<GhostRenderer>& weak : m_desktop.ghosts())
        if (const std::shared_ptr<GhostRenderer> ghost = weak.lock())
            ghost->on_click(pointer);
    // The data is shared with the action, so a receiver can clear `unclaimed` while the action is
    // being sent. The send must therefore stay ahead of the test that reads the flag.
    auto click = std::make_shared<logic::GameActionData_OnClick>();
    logic::GameAction action(kClick, click);
    m_desktop.session().packets_sender().send(action);
    Interface* panel = m_desktop.interface();
    // Asked after the ghosts and the receivers have run, so a change they make to the scene
    // already counts for this same click. A desktop without a panel skips the opacity test.
    if (m_desktop.scene_accepts_clicks() && !(panel && panel->is_opaque_at(pointer)) && click->unclaimed &&
        m_desktop.screen_system()->cursor_manager().os_cursor_visible())
        m_desktop.game().click();
    if (g_play_open_obj.value())
        play_open_obj();
}

// The developer's look at the open-object effect on every placed object.
void DesktopInput::play_open_obj()
{
    logic::Game& game = m_desktop.game();
    for (const logic::Place& place : game.level_marking().places()) {
        // A place whose object is not found, or whose renderer is of another kind, is passed over
        // and the loop goes on.
        const std::shared_ptr<logic::MaterialObj> obj = game.find_material_obj_by_name(place.obj_name());
        auto* renderer = obj ? dynamic_cast<ObjRenderer*>(m_desktop.renderer_of(obj.get()).get()) : nullptr;
        if (!renderer)
            continue;
        if (auto effect = LevelScreenParts::current().open_obj_effect(m_desktop, *renderer, {}))
            m_desktop.add_renderer(effect);
    }
}

HandlingResult DesktopInput::key_press(int key)
{
    switch (key) {
    case kEscape:
        // Without a menu callback Escape stays unhandled. With one, it is the only key here that
        // is reported as handled.
        if (!m_desktop.on_menu())
            return HandlingResult(false);
        m_desktop.on_menu()();
        return HandlingResult(true);
    // The pause callback runs, yet the press is still reported as unhandled, as the arrows are.
    case kSpace:
        if (m_desktop.on_pause())
            m_desktop.on_pause()();
        break;
    case kLeft:
        m_scroll.set_left_key(true);
        break;
    case kRight:
        m_scroll.set_right_key(true);
        break;
    // Developer keys are reached only through this branch, so a key code given to a case above
    // would never get to them.
    default:
        if (g_cheating.value())
            developer_key(key);
        break;
    }
    return HandlingResult(false);
}

void DesktopInput::developer_key(int key)
{
    logic::Game& game = m_desktop.game();
    const std::shared_ptr<logic::Mission>& mission = game.mission();
    switch (key) {
    // Completing and failing need play mode and a mission; otherwise the key does nothing.
    case kComplete:
        if (game.edit_mode() == 0 && mission)
            mission->complete();
        break;
    case kFail:
        if (game.edit_mode() == 0 && mission)
            mission->fail();
        break;
    case kProfile:
        // Not while the editor's field takes the letter.
        if (!m_desktop.editing().editor_has_focus()) {
            // The dump has to come before the reset, which would otherwise leave it nothing
            // gathered so far to print.
            profile_dump(0.0f);
            profile_reset();
        }
        break;
    case kSave:
        DesktopAutosave(m_desktop).write();
        break;
    case kRestore:
        DesktopAutosave(m_desktop).restore();
        break;
    default:
        break;
    }
}

} // namespace vantr::game::gui
