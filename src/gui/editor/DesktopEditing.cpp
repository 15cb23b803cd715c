/*
 * Connects a level's desktop to its place editor: keys and mouse presses come in here and are
 * passed on or refused, depending on whether the editor exists and, for some, whether the game is
 * in edit mode. The editor is made in the constructor and stays null without the cheating switch,
 * which is why the handlers test the pointer. The mode itself is kept by the game, and
 * toggle_edit_mode changes it together with the object masks and the editor's windows. On leaving,
 * the places of the editor's undo document are handed to the level's marking.
 */
#include "gui/editor/DesktopEditing.h"

#include "core/ObjsDataReader.h"
#include "core/SingleSession.h"
#include "gui/editor/DebugDumps.h"
#include "gui/editor/EditorInterface.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/Interface.h"
#include "gui/level/TwinCursor.h"
#include "logic/DynamicObj.h"
#include "logic/Game.h"
#include "logic/LevelObjsIndex.h"
#include "logic/TasksList.h"
#include "platform/window/KeyTable.h"
#include "platform/window/MessageBox.h"
#include "lumora/ConfigValueReadOnly.h"

namespace vantr::game::gui {

namespace {

const lumora::ConfigValueReadOnly<bool> g_cheating("debug/@cheating", false);
const lumora::ConfigValueReadOnly<bool> g_task_list_contours("debug/@create_task_list_contours", false);
// The task list of pictures.
constexpr int kImageTasks = 3;

enum Key
{
    kF4 = platform::VK_F4,
    kF5 = 0x74,
    kF6 = 0x75,
    kF7 = 0x76,
    kDelete = platform::VK_DELETE,
    kCopy = 'C',
    kPaste = 'V',
    kUndo = 'Z',
    kRedo = 'X',
    kPlus = 0xBB,  // the "=+" key
    kMinus = 0xBD,  // the "-_" key
};

// "The automatic marking cannot always fill the level as its task asks",
// in the developers' language.
const char* const kCannotFill =
    "\xc0\xeb\xe3\xee\xf0\xe8\xf2\xec \xe0\xe2\xf2\xee\xf0\xe0\xe7\xec\xe5\xf2\xea\xe8 \xed\xe5 \xe2\xf1\xe5\xe3\xe4"
    "\xe0 \xf1\xec\xee\xe6\xe5\xf2 \xe7\xe0\xef\xee\xeb\xed\xe8\xf2\xfc \xf3\xf0\xee\xe2\xe5\xed\xfc \xe2 \xf1\xee"
    "\xee\xf2\xe2\xe5\xf2\xf1\xf2\xe2\xe8\xe8 \xf1 \xe7\xe0\xe4\xe0\xed\xe8\xe5\xec";

} // namespace

DesktopEditing::DesktopEditing(GameDesktop& desktop) : m_desktop(desktop)
{
    if (!g_cheating.value())
        return;
    m_editor = std::make_unique<EditorInterface>(desktop);
    m_editor->hide();
    m_library.init(m_editor->bind_callbacks());
}

// Defined here because std::unique_ptr needs the complete EditorInterface to delete it, and the
// header only declares the name. Being the later member, the editor is destroyed before the
// library.
DesktopEditing::~DesktopEditing() = default;

bool DesktopEditing::editing() const
{
    return m_desktop.game().edit_mode() == 1;
}

// F4 to F7 are handled first and work outside edit mode too; other keys are looked up in the
// table. False tells the caller that the key was not used.
bool DesktopEditing::key_press(int key)
{
    // The keys of the editing table, each for the level in edit mode while
    // no field inside the editor has the keyboard focus: whether it needs
    // the developers' switch, whether no field anywhere may have the focus,
    // and what it does.
    struct EditKey
    {
        int key;
        bool cheating;
        bool unfocused;
        void (EditorInterface::*action)();
    };
    static constexpr EditKey kEditKeys[] = {
        {kDelete, false, true, &EditorInterface::delete_place},
        {kCopy, true, false, &EditorInterface::copy_drawing_params},
        {kPaste, false, false, &EditorInterface::paste_drawing_params},
        {kUndo, false, false, &EditorInterface::undo},
        {kRedo, true, false, &EditorInterface::redo},
        {kPlus, false, false, &EditorInterface::next_plane},
        {kMinus, false, false, &EditorInterface::previous_plane},
    };
    const bool cheating = g_cheating.value();
    EditorInterface* editor = m_editor.get();
    switch (key) {
    case kF4:
        if (!cheating || !editor)
            return false;
        toggle_edit_mode();
        return true;
    case kF5:
        if (!cheating)
            return false;
        if (editor)
            editor->show_at_left();
        m_library.show();
        return true;
    case kF6:
        if (!editor)
            return false;
        editor->hide();
        return true;
    case kF7:
        if (!editor)
            return false;
        editor->show_at_right();
        return true;
    default:
        break;
    }
    for (const EditKey& edit : kEditKeys)
        if (edit.key == key) {
            // A refused key ends the search at once, as each key has one entry. Delete, for
            // instance, is refused while a field holds the focus, so that typing there does not
            // remove a place.
            if (!editor || !editing() || (edit.cheating && !cheating) || editor->has_child_focus() ||
                (edit.unfocused && editor->window_focus_held()))
                return false;
            (editor->*edit.action)();
            return true;
        }
    return false;
}

bool DesktopEditing::editor_has_focus() const
{
    return m_editor && m_editor->has_child_focus();
}

// Needs an existing editor, which key_press makes sure of before calling.
void DesktopEditing::toggle_edit_mode()
{
    logic::Game& game = m_desktop.game();
    core::ObjsDataReader& reader = m_desktop.session().objs_data_reader();
    // Taken once at the start, because set_edit_mode below changes what editing() answers.
    const bool leaving = editing();
    if (leaving) {
        m_editor->hide();
        m_library.hide();
        reader.crop_masks();
        // The marking must have the edited places before can_fill judges it. A negative answer
        // only brings up a message; the mode is left all the same.
        game.level_marking().set_places(m_editor->undo_document().places_vector());
        if (!game.level_marking().can_fill(game))
            platform::message_box(nullptr, kCannotFill, "Error", platform::MB_OK);
        if (Interface* panel = m_desktop.interface())
            panel->reset();
    } else {
        m_editor->set_visible(true);
        m_library.show();
        reader.expand_masks();
    }
    game.set_edit_mode(leaving ? 0 : 1);
    // Told only after the mode has changed, so the editor's handlers already find the new one in
    // the game.
    if (leaving)
        m_editor->on_edit_mode_left();
    else
        m_editor->on_edit_mode_entered();
}

void DesktopEditing::on_level_prepared()
{
    logic::Game& game = m_desktop.game();
    // The panel and the task list may be missing, so both are tested before they are used.
    if (g_task_list_contours.value() && m_desktop.interface() && game.tasks_list() &&
        game.tasks_list()->type() == kImageTasks)
        dump_task_list_contours(game.level_marking(), *m_desktop.interface(), m_desktop.session().objs_data_reader());
}

void DesktopEditing::edit_press()
{
    if (m_editor && editing() && !m_editor->cursor_on_control())
        m_editor->on_click();
}

// Passed on in and out of edit mode; what to do with the press is left to the editor.
void DesktopEditing::select_press()
{
    if (m_editor)
        m_editor->on_select_press();
}

void DesktopEditing::select_release()
{
    if (m_editor)
        m_editor->on_select_release();
}

void DesktopEditing::edit_context_press()
{
    if (!m_editor || !editing() || m_editor->cursor_on_control())
        return;
    logic::Game& game = m_desktop.game();
    // The index gives weak pointers, so an object already gone is skipped, as is one that is not
    // dynamic.
    const auto step_on_at = [&game](const math::Point2<float>& point) {
        for (const std::weak_ptr<logic::MaterialObj>& weak : game.objs_index().objs_at(game, point))
            if (const auto dynamic = std::dynamic_pointer_cast<logic::DynamicObj>(weak.lock()))
                dynamic->next_state();
    };
    step_on_at(m_desktop.cursor_position_f());
    if (m_desktop.twin_cursor().is_active())
        step_on_at(m_desktop.twin_cursor().mirrored_point());
    // The selected object may be one of those just stepped.
    m_editor->refresh_selected();
}

void DesktopEditing::context_press()
{
    if (m_editor)
        m_editor->on_context_press();
}

void DesktopEditing::context_release()
{
    if (m_editor)
        m_editor->on_context_release();
}

void DesktopEditing::draw(Vorn::Graphics& graphics)
{
    if (m_editor)
        m_editor->draw(graphics);
}

} // namespace vantr::game::gui
