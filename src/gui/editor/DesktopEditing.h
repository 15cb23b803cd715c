#pragma once

#include "gui/editor/EditorDialogLibrary.h"

#include <memory>

namespace Vorn {
class Graphics;
}

namespace vantr::game::gui {

class EditorInterface;
class GameDesktop;

// The level desktop's side of place editing: it makes the editor only for
// developers (with its dialog library), switches the level in and out of
// edit mode with F4, and hands the editor its keys, presses and drawing.
class DesktopEditing
{
public:
    explicit DesktopEditing(GameDesktop& desktop);
    ~DesktopEditing();
    DesktopEditing(const DesktopEditing&) = delete;
    DesktopEditing& operator=(const DesktopEditing&) = delete;

    // Whether the key was the editor's.
    bool key_press(int key);
    // A left press the scene may take in edit mode: the editor selects at
    // the pointer, unless the pointer is on the editor itself.
    void edit_press();
    // A right press the scene may take in edit mode: the dynamic objects
    // under the pointer, and in a level of differences those under its
    // twin in the other picture, step to their next state.
    void edit_context_press();
    // The editor's own handlers, told of every press and release.
    void select_press();
    void select_release();
    void context_press();
    void context_release();
    // Whether the editor exists and one of its fields takes the keys.
    bool editor_has_focus() const;
    // After the scene.
    void draw(Vorn::Graphics& graphics);
    // F4: into edit mode or, with the places handed back, out of it.
    void toggle_edit_mode();
    // With "debug/@create_task_list_contours", a level of picture tasks
    // dumps its places' task images.
    void on_level_prepared();

    // Null without "debug/@cheating".
    EditorInterface* editor() const { return m_editor.get(); }
    EditorDialogLibrary& library() { return m_library; }

private:
    bool editing() const;

    GameDesktop& m_desktop;
    EditorDialogLibrary m_library;
    std::unique_ptr<EditorInterface> m_editor;
};

} // namespace vantr::game::gui
