/*
 * Binds the optional editor dialog at run time. init, show and hide each go through load first,
 * which fetches the module and its entry points once, and then call through a function pointer if
 * it was found.
 */
#include "gui/editor/EditorDialogLibrary.h"

#include "platform/system/LibraryLoader.h"

namespace vantr::game::gui {

namespace {

template <class Function>
Function entry(platform::LibraryModule* module, const char* name)
{
    // A null module yields null entry points, so callers test only the pointer.
    return module ? reinterpret_cast<Function>(platform::get_proc_address(module, name)) : nullptr;
}

} // namespace

EditorDialogLibrary::~EditorDialogLibrary()
{
    if (m_module)
        platform::free_library(m_module);
}

void EditorDialogLibrary::load()
{
    if (m_load_tried)
        return;
    // Set before the attempt, so a failed load is not tried again.
    m_load_tried = true;
    m_module = platform::load_library("editor");
    m_init = entry<InitFunction>(m_module, "init_editor_dialog");
    m_show = entry<VoidFunction>(m_module, "show_editor_dialog");
    m_hide = entry<VoidFunction>(m_module, "hide_editor_dialog");
    m_inited = entry<BoolFunction>(m_module, "inited_editor_dialog");
    m_dialog = entry<VoidFunction>(m_module, "editor_dialog");
}

void EditorDialogLibrary::init(EditorCallbacks* callbacks)
{
    load();
    if (m_init)
        m_init(callbacks);
}

void EditorDialogLibrary::show()
{
    load();
    // The pointer is tested before the call through it.
    if (m_show && m_inited && m_inited())
        m_show();
}

void EditorDialogLibrary::hide()
{
    load();
    if (m_hide && m_inited && m_inited())
        m_hide();
}

} // namespace vantr::game::gui
