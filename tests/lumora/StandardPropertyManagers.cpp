/*
 * Files two property managers in a registry under their ids and makes that registry the current
 * one, with a helper to read back a property's text.
 */
#include "StandardPropertyManagers.h"

#include "vantr/Properties.h"
#include "vantr/Property.h"

namespace lumoratest {

StandardPropertyManagers::StandardPropertyManagers()
{
    registry.add(vantr::lumora::kCommonPropertyManagerId, common);
    registry.add(vantr::lumora::kLangPropertyManagerId, lang);
    vantr::lumora::PropertyManagerRegistry::set_current(&registry);
}

StandardPropertyManagers::~StandardPropertyManagers() = default;

std::string StandardPropertyManagers::held(vantr::properties::PropertyManager& manager, const std::string& set,
                                           const std::string& name)
{
    const auto* found = manager.find(set);
    // A missing set and a missing property both end as "(none)".
    const auto* property = found ? found->find(name) : nullptr;
    return property ? property->value() : "(none)";
}

} // namespace lumoratest
