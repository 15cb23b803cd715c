/*
 * Hands out one shared SingleSessionController per registry: a find never builds, while create and
 * get both return the stored controller when there is one, so callers work on the same state.
 */
#include "gui/app/ControllerRegistry.h"

#include "gui/app/SingleSessionController.h"

#include <typeinfo>

namespace vantr::game::gui {

namespace {

const std::string& single_key()
{
    // typeid names differ between compilers, so this key suits lookups in the running process, not
    // saved data.
    static const std::string key = typeid(SingleSessionController).name();
    return key;
}

} // namespace

ControllerRegistry::ControllerRegistry(ScreenSystem* screen_system, core::Profiles* profiles)
    : m_screen_system(screen_system), m_profiles(profiles)
{
}

ControllerRegistry::~ControllerRegistry() = default;

std::shared_ptr<SessionControllerBase> ControllerRegistry::find_single() const
{
    const auto it = m_controllers.find(single_key());
    return it == m_controllers.end() ? nullptr : it->second;
}

std::shared_ptr<SessionControllerBase> ControllerRegistry::create_single()
{
    // Keeps a second call from replacing the entry while earlier callers hold the first
    // controller.
    if (auto found = find_single())
        return found;
    auto controller = std::make_shared<SingleSessionController>(m_screen_system, m_profiles);
    m_controllers[single_key()] = controller;
    return controller;
}

std::shared_ptr<SessionControllerBase> ControllerRegistry::get_single()
{
    if (auto found = find_single())
        return found;
    return create_single();
}

} // namespace vantr::game::gui
