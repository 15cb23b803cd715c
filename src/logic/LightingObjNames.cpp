/*
 * Searches the compound records for a one-part object whose part is a light worked by a key, then
 * looks up an object carrying that key. The names found are kept in one static for the whole
 * process, which later calls return without a search once all five are filled.
 */
#include "logic/LightingObjNames.h"

#include "logic/CompoundObjData.h"
#include "logic/ObjsDataManager.h"

namespace vantr::game::logic {

namespace {

// The lamp's turn-on key, or empty when the catalogue has no lamp.
std::string find_lamp(const ObjsDataManager& catalogue, LightingObjNames& names)
{
    std::string key;
    for (const std::shared_ptr<ObjData>& record : catalogue.objs_data_of_type(type_compound)) {
        const auto& compound = static_cast<const CompoundObjData&>(*record);
        if (compound.parts.size() != 1)
            continue;
        const CompoundObjData::Part& part = compound.parts.front();
        if (!catalogue.presentation_exists(part.presentation))
            continue;
        const std::shared_ptr<const PresentationData> presentation = catalogue.presentation_data(part.presentation);
        // A light that needs no key is passed over, as it would give no carrier to look up.
        if (!presentation->light_source || presentation->light_source->turn_on_obj_key.empty())
            continue;
        names.part_name = part.item_obj_name;
        names.compound_name = compound.name;
        names.compound_presentation_file = compound.presentation;
        names.part_presentation_name = part.presentation;
        key = presentation->light_source->turn_on_obj_key;
    }
    return key;
}

} // namespace

bool LightingObjNames::complete() const
{
    return !part_name.empty() && !compound_name.empty() && !turn_on_obj_name.empty() &&
           !compound_presentation_file.empty() && !part_presentation_name.empty();
}

const LightingObjNames& lighting_obj_names(const ObjsDataManager& catalogue)
{
    static LightingObjNames names;
    if (names.complete())
        return names;
    // With these two emptied, a search that finds no lamp leaves the set incomplete, so the next
    // call searches again.
    names.part_name.clear();
    names.compound_name.clear();
    const std::string key = find_lamp(catalogue, names);
    if (key.empty())
        return names;
    const ObjsDataManager::ObjDataList carriers = catalogue.objs_data_with_keys(KeysHolder(key), false, false);
    // The first carrier gives the name; with no carrier the name stays as it was.
    if (!carriers.empty())
        names.turn_on_obj_name = carriers.front()->name;
    return names;
}

} // namespace vantr::game::logic
