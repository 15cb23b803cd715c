#pragma once

#include "vantr/PropertyHolder.h"

#include <memory>
#include <string>

namespace vantr::lumora {

// A holder in one of the registered property managers. Every read first
// takes the property over from the other of the two standard managers when
// it lives there, so a value is always read from the holder's own manager.
// A holder whose manager is not registered has no set: its reads answer
// their defaults and register nothing.
class LumoraPropertyHolder : public properties::PropertyHolder
{
public:
    // In the common manager when `common` is set, else the language one.
    LumoraPropertyHolder(const std::string& set_name, bool common);
    LumoraPropertyHolder(const std::string& manager_id, const std::string& set_name);
    // A child holder on a set of the parent's manager.
    LumoraPropertyHolder(LumoraPropertyHolder& parent, properties::Properties* set, const std::string& manager_id);

    std::string value(const std::string& name, const std::string& default_value,
                      std::shared_ptr<properties::PropertyValueUpdaterBase> updater = nullptr) override;
    using properties::PropertyHolder::value;

    // A child holder on the set the property's value names (created when
    // missing and linked); empty when this holder has no set.
    std::shared_ptr<LumoraPropertyHolder> linked_holder(const std::string& name, const std::string& default_set_name);

    const std::string& manager_id() const noexcept { return m_id; }

private:
    std::string m_id;
};

} // namespace vantr::lumora
