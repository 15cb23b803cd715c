#include "logic/ObjsDataManager.h"

#include "vantr/Expect.h"

namespace vantr::game::logic {

namespace {

template <class Map>
typename Map::mapped_type find_in(const Map& map, const std::string& name)
{
    const auto found = map.find(name);
    if (!VANTR_EXPECT(found != map.end()))
        return {};
    return found->second;
}

} // namespace

void ObjsDataManager::add_obj_data(std::shared_ptr<const ObjData> data)
{
    const std::string name = data->name;
    m_objs[name] = std::move(data);
}

void ObjsDataManager::add_presentation(const std::string& name, std::shared_ptr<const PresentationData> data)
{
    m_presentations[name] = std::move(data);
}

void ObjsDataManager::add_shadow(const std::string& name, std::shared_ptr<const PresentationData> data)
{
    m_shadows[name] = std::move(data);
}

std::shared_ptr<const ObjData> ObjsDataManager::obj_data(const std::string& name) const
{
    return find_in(m_objs, name);
}

std::shared_ptr<const PresentationData> ObjsDataManager::presentation_data(const std::string& name) const
{
    return find_in(m_presentations, name);
}

std::shared_ptr<const PresentationData> ObjsDataManager::shadow_data(const std::string& name) const
{
    return find_in(m_shadows, name);
}

ObjsDataManager::ObjDataList ObjsDataManager::objs_data_with_keys(const KeysHolder& keys, bool randomable_only,
                                                                  bool without_items) const
{
    ObjDataList found;
    for (const auto& [name, data] : m_objs) {
        if ((randomable_only && !data->randomable) || (without_items && data->item))
            continue;
        if (data->contain_keys(keys))
            found.push_back(data);
    }
    return found;
}

ObjsDataManager::ObjDataList ObjsDataManager::objs_data_of_type(int type) const
{
    ObjDataList found;
    for (const auto& [name, data] : m_objs)
        if (data->type == type)
            found.push_back(data);
    return found;
}

} // namespace vantr::game::logic
