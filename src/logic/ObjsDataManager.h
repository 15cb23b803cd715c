#pragma once

#include "logic/KeysHolder.h"
#include "logic/ObjData.h"
#include "logic/PresentationData.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vantr::game::logic {

// The object catalogue: object records, presentations and shadows by name.
// The catalogue issue reads it from its files; until then it is filled in
// code through the add operations.
class ObjsDataManager
{
public:
    using ObjDataList = std::vector<std::shared_ptr<const ObjData>>;

    void add_obj_data(std::shared_ptr<const ObjData> data);
    void add_presentation(const std::string& name, std::shared_ptr<const PresentationData> data);
    void add_shadow(const std::string& name, std::shared_ptr<const PresentationData> data);

    // The record of `name`; empty (with a logged soft check) when the
    // catalogue has none.
    std::shared_ptr<const ObjData> obj_data(const std::string& name) const;
    bool obj_data_exists(const std::string& name) const { return m_objs.count(name) != 0; }
    bool presentation_exists(const std::string& name) const { return m_presentations.count(name) != 0; }
    // Empty (with a logged soft check) for an unknown name.
    std::shared_ptr<const PresentationData> presentation_data(const std::string& name) const;
    bool shadow_exists(const std::string& name) const { return m_shadows.count(name) != 0; }
    std::shared_ptr<const PresentationData> shadow_data(const std::string& name) const;

    // Records holding every key, in name order.
    ObjDataList objs_data_with_keys(const KeysHolder& keys, bool randomable_only, bool without_items) const;
    // Records of one kind (`ObjData::Type`), in name order.
    ObjDataList objs_data_of_type(int type) const;

private:
    std::map<std::string, std::shared_ptr<const ObjData>> m_objs;
    std::map<std::string, std::shared_ptr<const PresentationData>> m_presentations;
    std::map<std::string, std::shared_ptr<const PresentationData>> m_shadows;
};

} // namespace vantr::game::logic
