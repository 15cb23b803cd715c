/*
 * Keeps property managers by id and gives the rest of the program access to them through one
 * current registry. The free functions look up g_current on each call, so they follow a change of
 * registry at once. move_property builds on them to shift a single value between the common and
 * the language manager.
 */
#include "lumora/PropertyManagerRegistry.h"

#include "lumora/LumoraPropertyManager.h"

#include "vantr/Properties.h"
#include "vantr/PropertyManager.h"
#include "vantr/Property.h"

namespace vantr::lumora {

namespace {

// Not owned; the destructor below keeps it from dangling.
PropertyManagerRegistry* g_current = nullptr;

} // namespace

PropertyManagerRegistry::~PropertyManagerRegistry()
{
    // Only the current registry clears the pointer, so destroying an older one leaves its
    // successor in place. The members go after this, so managers that save while being destroyed
    // already find this registry no longer current.
    if (g_current == this)
        g_current = nullptr;
}

PropertyManagerRegistry* PropertyManagerRegistry::current() noexcept
{
    return g_current;
}

void PropertyManagerRegistry::set_current(PropertyManagerRegistry* registry) noexcept
{
    g_current = registry;
}

void PropertyManagerRegistry::add(const std::string& id, std::shared_ptr<properties::PropertyManager> manager)
{
    m_managers[id] = std::move(manager);
}

void PropertyManagerRegistry::remove(const std::string& id)
{
    m_managers.erase(id);
}

properties::PropertyManager* PropertyManagerRegistry::find(const std::string& id) const
{
    const auto found = m_managers.find(id);
    return found == m_managers.end() ? nullptr : found->second.get();
}

void add_property_manager(const std::string& id, const std::string& file_name)
{
    if (!g_current)
        return;
    auto manager = std::make_shared<LumoraPropertyManager>();
    // Opened before it is registered, so the new manager cannot be looked up until open has
    // returned.
    manager->open(file_name);
    g_current->add(id, std::move(manager));
}

void remove_property_manager(const std::string& id)
{
    if (g_current)
        g_current->remove(id);
}

properties::PropertyManager* property_manager(const std::string& id)
{
    return g_current ? g_current->find(id) : nullptr;
}

properties::PropertyManager* property_manager(bool common)
{
    // The explicit std::string is essential: a const char* would convert to bool first and call
    // this same overload again without end.
    return property_manager(std::string(common ? kCommonPropertyManagerId : kLangPropertyManagerId));
}

properties::PropertyManager* common_property_manager()
{
    return property_manager(true);
}

properties::PropertyManager* lang_property_manager()
{
    return property_manager(false);
}

void move_property(const std::string& set_name, const std::string& property_name, bool to_common)
{
    // With `to_common` set, the source is the language manager. Both must exist before anything is
    // removed, or the value would be lost.
    properties::PropertyManager* source = property_manager(!to_common);
    properties::PropertyManager* target = property_manager(to_common);
    if (!source || !target)
        return;
    properties::Properties* from = source->find(set_name);
    properties::Property* property = from ? from->find_own(property_name) : nullptr;
    if (!property)
        return;
    // Copied now, because the property may not outlive its removal from the set.
    const std::string text = property->value();
    from->remove(property_name);
    if (from->properties().empty())
        source->remove(set_name);

    properties::Properties* to = target->find(set_name);
    if (!to)
        to = target->create(set_name);
    // If the target has its own value, the moved text is dropped; the source's property is gone
    // either way.
    if (!to->find_own(property_name))
        to->add(std::make_shared<properties::Property>(property_name, text));
}

} // namespace vantr::lumora
