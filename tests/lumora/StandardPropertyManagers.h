#pragma once

#include "lumora/PropertyManagerRegistry.h"

#include "vantr/PropertyManager.h"

#include <memory>
#include <string>

namespace lumoratest {

// Two empty property managers under the common and language ids, in a
// registry that is current while the object lives.
struct StandardPropertyManagers
{
    StandardPropertyManagers();
    ~StandardPropertyManagers();

    // The text of the property in the manager's set (own or inherited), or
    // "(none)".
    static std::string held(vantr::properties::PropertyManager& manager, const std::string& set,
                            const std::string& name);

    std::shared_ptr<vantr::properties::PropertyManager> common = std::make_shared<vantr::properties::PropertyManager>();
    std::shared_ptr<vantr::properties::PropertyManager> lang = std::make_shared<vantr::properties::PropertyManager>();
    vantr::lumora::PropertyManagerRegistry registry;
};

} // namespace lumoratest
