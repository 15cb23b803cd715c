#pragma once

#include <map>
#include <memory>
#include <string>

namespace vantr::properties {
class PropertyManager;
}

namespace vantr::lumora {

// The ids under which the two live-property managers are registered: the
// common one, whose file holds values shared by every language, and the one
// of the current language.
inline constexpr const char* kCommonPropertyManagerId = "common_property_manager_id";
inline constexpr const char* kLangPropertyManagerId = "lang_property_manager_id";

// The property managers by id. The application shell owns one and makes it
// current for as long as it lives; the free functions below work on the
// current one and do nothing (or answer null) while there is none.
class PropertyManagerRegistry
{
public:
    using Managers = std::map<std::string, std::shared_ptr<properties::PropertyManager>>;

    PropertyManagerRegistry() = default;
    // Stops being current; the managers save their unsaved changes as they go.
    ~PropertyManagerRegistry();
    PropertyManagerRegistry(const PropertyManagerRegistry&) = delete;
    PropertyManagerRegistry& operator=(const PropertyManagerRegistry&) = delete;

    static PropertyManagerRegistry* current() noexcept;
    static void set_current(PropertyManagerRegistry* registry) noexcept;

    // Replaces (and so destroys) a manager of the same id.
    void add(const std::string& id, std::shared_ptr<properties::PropertyManager> manager);
    void remove(const std::string& id);
    properties::PropertyManager* find(const std::string& id) const;
    // In id order.
    const Managers& managers() const noexcept { return m_managers; }

private:
    Managers m_managers;
};

// A new property manager of the adapter's file format, opened on the file,
// under the id.
void add_property_manager(const std::string& id, const std::string& file_name);
void remove_property_manager(const std::string& id);
properties::PropertyManager* property_manager(const std::string& id);
properties::PropertyManager* property_manager(bool common);
properties::PropertyManager* common_property_manager();
properties::PropertyManager* lang_property_manager();

// Moves the property out of the other manager's set of that name into the
// set of the same name in the manager `to_common` names (the common one when
// set); a property already there keeps its value. A source set left empty
// goes.
void move_property(const std::string& set_name, const std::string& property_name, bool to_common);

} // namespace vantr::lumora
