#pragma once

namespace platform {
class LibraryModule;
}

namespace vantr::game::gui {

struct EditorCallbacks;

// The place editor's optional property dialog, a library named "editor"
// looked up on first use. Without it (or without an entry point) each call
// is skipped and the editor works with keys and mouse alone.
class EditorDialogLibrary
{
public:
    using InitFunction = void (*)(EditorCallbacks*);
    using VoidFunction = void (*)();
    using BoolFunction = bool (*)();

    EditorDialogLibrary() = default;
    ~EditorDialogLibrary();
    EditorDialogLibrary(const EditorDialogLibrary&) = delete;
    EditorDialogLibrary& operator=(const EditorDialogLibrary&) = delete;

    // Loads the library and its entry points on the first call only.
    void load();
    // Hands the editor's record to the dialog.
    void init(EditorCallbacks* callbacks);
    // Both only once the dialog says it was initialised.
    void show();
    void hide();
    bool loaded() const { return m_module != nullptr; }

private:
    platform::LibraryModule* m_module = nullptr;
    InitFunction m_init = nullptr;
    VoidFunction m_show = nullptr;
    VoidFunction m_hide = nullptr;
    BoolFunction m_inited = nullptr;
    VoidFunction m_dialog = nullptr;  // looked up, never called
    bool m_load_tried = false;
};

} // namespace vantr::game::gui
