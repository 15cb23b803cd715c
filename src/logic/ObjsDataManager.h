#pragma once

#include "logic/KeysHolder.h"
#include "logic/ObjData.h"
#include "logic/PresentationData.h"
#include "logic/RepresentationType.h"
#include "logic/ShadowData.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vantr::game::logic {

// The object catalogue: object records, presentations and shadows by name.
// A handle: copies share one catalogue, which lives while any handle does.
// The catalogue reader fills it; everyone else only queries it.
class ObjsDataManager
{
public:
    using ObjDataList = std::vector<std::shared_ptr<ObjData>>;

    struct Data
    {
        std::map<std::string, std::shared_ptr<ObjData>> objs;
        std::map<std::string, std::shared_ptr<PresentationData>> presentations;
        std::map<std::string, std::shared_ptr<ShadowData>> shadows;
        std::function<bool(const std::string&, RepresentationType)> representation_check;
    };

    ObjsDataManager() = default;  // empty
    explicit ObjsDataManager(std::shared_ptr<Data> data) : m_data(std::move(data)) {}

    // The shared catalogue, for its reader; null in an empty handle.
    const std::shared_ptr<Data>& data() const { return m_data; }

    bool exist(const std::string& name) const;
    bool presentation_exists(const std::string& name) const;
    bool shadow_exists(const std::string& name) const;
    // The entry of `name`; an absent one gives an empty handle and a soft check.
    std::shared_ptr<ObjData> obj_data(const std::string& name) const;
    std::shared_ptr<PresentationData> presentation_data(const std::string& name) const;
    std::shared_ptr<ShadowData> shadow_data(const std::string& name) const;

    // Records passing the filters, in name order, whose key test holds.
    ObjDataList objs_data_with_keys(const KeysHolder& keys, bool only_randomable, bool without_items) const;
    // ... whose presentation has exactly this title key.
    ObjDataList objs_data_with_title_key(const std::string& title_key, bool only_randomable,
                                         bool without_items) const;
    // ... whose presentation name is `name`.
    ObjDataList objs_data_with_presentation(const std::string& name, bool only_randomable,
                                            bool without_items) const;
    ObjDataList objs_data_of_type(ObjDataType type) const;
    std::vector<std::shared_ptr<ShadowData>> shadows_data() const;

    // Empty, with a soft check, when the record or its presentation is missing.
    std::string obj_title_key(const std::string& name) const;
    std::string obj_presentation_name(const std::string& name) const;
    std::shared_ptr<PresentationData> presentation_data_of(const std::shared_ptr<const ObjData>& record) const;
    std::string presentation_title_key(const std::string& name) const;
    std::string record_title_key(const ObjData& record) const;

    // Whether the presentation `name` is in the catalogue and holds every key.
    bool presentation_holds(const std::string& name, const KeysHolder& keys) const;

private:
    // Records passing the flag filters and `accept`, in name order.
    template <class Accept>
    ObjDataList filtered(bool only_randomable, bool without_items, Accept accept) const;

    std::shared_ptr<Data> m_data;
};

// The presentation standing for a record in the scene: a static or compound
// record's own, an animated record's current state's; a dynamic record has
// none ("NOT IMPLEMENTED").
std::string presentation_name_by_type(const ObjData& record);

} // namespace vantr::game::logic
