#pragma once

#include <string>

namespace vantr::properties {

// Applies the new text of a property to the object that registered it.
class PropertyValueUpdaterBase
{
public:
    virtual ~PropertyValueUpdaterBase();
    virtual void update(const std::string& value);
};

} // namespace vantr::properties
