/*
 * Answers a drawer's requests for catalogue data and pictures by passing them on to the level's
 * desktop. Each call looks up the desktop's current game, session or cache afresh and stores
 * nothing. Without a desktop, each request returns null, so callers must be ready for an empty
 * result.
 */
#include "gui/render/DesktopDrawerSource.h"

#include "core/ObjsDataReader.h"
#include "core/SingleSession.h"
#include "gui/app/ImageCache.h"
#include "gui/level/GameDesktop.h"
#include "logic/Game.h"
#include "logic/ObjsDataManager.h"
#include "lumora/ConfigValueReadOnly.h"

namespace vantr::game::gui {

namespace {

const lumora::ConfigValueReadOnly<std::string> g_objects_folder("data/@objects_images_folder",
                                                                "data\\Gui\\Objects");

} // namespace

std::shared_ptr<logic::PresentationData> DesktopDrawerSource::presentation(const std::string& name)
{
    if (!m_desktop)
        return {};
    // A game may have no catalogue yet. The name is checked before the data is fetched, so an
    // unknown presentation gives null here and the fetch is not attempted.
    const auto& catalogue = m_desktop->game().objs_data_manager();
    if (!catalogue || !catalogue->presentation_exists(name))
        return {};
    return catalogue->presentation_data(name);
}

std::shared_ptr<logic::ShadowData> DesktopDrawerSource::shadow(const std::string& name)
{
    if (!m_desktop)
        return {};
    const auto& catalogue = m_desktop->game().objs_data_manager();
    if (!catalogue || !catalogue->shadow_exists(name))
        return {};
    return catalogue->shadow_data(name);
}

DrawerSource::Image DesktopDrawerSource::obj_image(const std::string& presentation_name)
{
    return m_desktop ? m_desktop->session().objs_data_reader().obj_image(presentation_name, false) : nullptr;
}

DrawerSource::Image DesktopDrawerSource::shadow_image(const std::string& shadow_name)
{
    return m_desktop ? m_desktop->image_cache().shadow_image(shadow_name) : nullptr;
}

// The path is relative to the configured folder: with data\Gui\Objects, a path of "a/b" is loaded
// as data\Gui\Objects/a/b.
DrawerSource::Image DesktopDrawerSource::folder_image(const std::string& path)
{
    return m_desktop ? m_desktop->image_cache().load_image(g_objects_folder.value() + "/" + path, true) : nullptr;
}

} // namespace vantr::game::gui
