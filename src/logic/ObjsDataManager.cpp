/*
 * Answers questions about the loaded catalogue: single records by name, lists of objects passing a
 * filter, and the title or keys reached from an object through its presentation. Objects refer to
 * presentations by name, so such a query takes two lookups, and either may fail. Some queries
 * report a missing name and others quietly give an empty or false answer. With no catalogue data
 * loaded, lookups find nothing and lists are empty.
 */
#include "logic/ObjsDataManager.h"

#include "logic/AnimatedObjData.h"
#include "logic/CompoundObjData.h"
#include "logic/StaticObjData.h"
#include "vantr/Expect.h"
#include "vantr/Throw.h"

namespace vantr::game::logic {

namespace {

// A malformed record never crashes a query: an absent name gives an empty
// handle and a soft check.
template <class Map>
typename Map::mapped_type find_in(const std::shared_ptr<ObjsDataManager::Data>& data, Map ObjsDataManager::Data::*map,
                                  const std::string& name)
{
    // Absent data gives an empty handle without a report; only a name missing from loaded data
    // raises the soft check.
    if (!data)
        return {};
    const auto found = ((*data).*map).find(name);
    if (!VANTR_EXPECT(found != ((*data).*map).end()))
        return {};
    return found->second;
}

// The quiet counterpart of find_in: it reports nothing, so callers can test a name that may well
// be absent. A true result also proves that m_data is set, which lets callers use it directly
// afterwards.
template <class Map>
bool holds(const std::shared_ptr<ObjsDataManager::Data>& data, Map ObjsDataManager::Data::*map, const std::string& name)
{
    return data && ((*data).*map).count(name) != 0;
}

} // namespace

bool ObjsDataManager::exist(const std::string& name) const
{
    return holds(m_data, &Data::objs, name);
}

bool ObjsDataManager::presentation_exists(const std::string& name) const
{
    return holds(m_data, &Data::presentations, name);
}

bool ObjsDataManager::shadow_exists(const std::string& name) const
{
    return holds(m_data, &Data::shadows, name);
}

// The handle shares ownership with the catalogue, so the record outlives the call, and changes
// made through it are seen by other holders.
std::shared_ptr<ObjData> ObjsDataManager::obj_data(const std::string& name) const
{
    return find_in(m_data, &Data::objs, name);
}

std::shared_ptr<PresentationData> ObjsDataManager::presentation_data(const std::string& name) const
{
    return find_in(m_data, &Data::presentations, name);
}

std::shared_ptr<ShadowData> ObjsDataManager::shadow_data(const std::string& name) const
{
    return find_in(m_data, &Data::shadows, name);
}

// The common loop of the object list queries. The two flags are tested first, so accept is called
// only for records that pass them. The result follows the order of the catalogue's map.
template <class Accept>
ObjsDataManager::ObjDataList ObjsDataManager::filtered(bool only_randomable, bool without_items, Accept accept) const
{
    ObjDataList found;
    if (!m_data)
        return found;
    for (const auto& [name, record] : m_data->objs) {
        // Each flag only narrows the result. With both set, a randomable record that is an item is
        // still left out; with both false, every record goes to accept.
        if ((only_randomable && !record->randomable) || (without_items && record->item))
            continue;
        if (accept(*record))
            found.push_back(record);
    }
    return found;
}

ObjsDataManager::ObjDataList ObjsDataManager::objs_data_with_keys(const KeysHolder& keys, bool only_randomable,
                                                                  bool without_items) const
{
    // The record's kind decides how the keys are matched; the catalogue is passed along because
    // records hold only the names of their presentations.
    return filtered(only_randomable, without_items,
                    [&](const ObjData& record) { return record.contain_keys(*this, keys); });
}

ObjsDataManager::ObjDataList ObjsDataManager::objs_data_with_title_key(const std::string& title_key,
                                                                       bool only_randomable, bool without_items) const
{
    // Records whose presentation is missing are skipped, not a crash.
    return filtered(only_randomable, without_items, [&](const ObjData& record) {
        const std::string presentation = record.presentation_name();
        // The existence test must come first, since at() throws for an absent name.
        return presentation_exists(presentation) && m_data->presentations.at(presentation)->title_key == title_key;
    });
}

ObjsDataManager::ObjDataList ObjsDataManager::objs_data_with_presentation(const std::string& name,
                                                                          bool only_randomable,
                                                                          bool without_items) const
{
    // Compares only the presentation that names the record, so one used just by another state of
    // the object does not match. The presentation itself need not exist in the catalogue.
    return filtered(only_randomable, without_items,
                    [&](const ObjData& record) { return record.presentation_name() == name; });
}

ObjsDataManager::ObjDataList ObjsDataManager::objs_data_of_type(ObjDataType type) const
{
    // Both flags are off, so items and records closed to automatic filling are listed too.
    return filtered(false, false, [type](const ObjData& record) { return record.type == type; });
}

std::vector<std::shared_ptr<ShadowData>> ObjsDataManager::shadows_data() const
{
    std::vector<std::shared_ptr<ShadowData>> found;
    if (m_data)
        for (const auto& [name, shadow] : m_data->shadows)
            found.push_back(shadow);
    return found;
}

// Goes from object to record to presentation to title key. A break at either lookup is reported
// and gives an empty text, unlike record_title_key, which stays quiet.
std::string ObjsDataManager::obj_title_key(const std::string& name) const
{
    if (!exist(name)) {
        // The failure text is built by hand so that the log shows the missing name; for a lamp it
        // reads exist(lamp).
        expect_failed(("exist(" + name + ")").c_str());
        return {};
    }
    const std::string presentation_name = m_data->objs.at(name)->presentation_name();
    if (!VANTR_EXPECT(presentation_exists(presentation_name)))
        return {};
    return m_data->presentations.at(presentation_name)->title_key;
}

// The name is returned as the record gives it, without checking that such a presentation exists.
std::string ObjsDataManager::obj_presentation_name(const std::string& name) const
{
    if (!exist(name)) {
        expect_failed(("exist(" + name + ")").c_str());
        return {};
    }
    return m_data->objs.at(name)->presentation_name();
}

std::shared_ptr<PresentationData> ObjsDataManager::presentation_data_of(
    const std::shared_ptr<const ObjData>& record) const
{
    // A null record passes quietly, so the result of obj_data can be handed straight in. A record
    // whose presentation is missing is still reported by presentation_data.
    if (!record)
        return {};
    return presentation_data(record->presentation_name());
}

std::string ObjsDataManager::presentation_title_key(const std::string& name) const
{
    // An empty result can mean either a missing presentation or one whose title key is empty; call
    // presentation_exists to tell them apart.
    return presentation_exists(name) ? m_data->presentations.at(name)->title_key : std::string();
}

std::string ObjsDataManager::record_title_key(const ObjData& record) const
{
    return presentation_title_key(record.presentation_name());
}

bool ObjsDataManager::presentation_holds(const std::string& name, const KeysHolder& keys) const
{
    // A missing presentation holds no keys, so the answer is false whatever is asked for.
    return presentation_exists(name) && m_data->presentations.at(name)->keys.contains_all(keys);
}

// Chooses by the stored type and casts without a check, so the type must match the record's real
// class. Static and compound records give their own presentation field, while animated ones answer
// through the virtual call.
std::string presentation_name_by_type(const ObjData& record)
{
    switch (record.type) {
    case type_static:
        return static_cast<const StaticObjData&>(record).presentation;
    case type_compound:
        return static_cast<const CompoundObjData&>(record).presentation;
    case type_animated:
        return record.presentation_name();
    case type_dynamic:
        // Dynamic records leave the switch here and end in the exception below, as would a type
        // value outside the enumerators. Callers must sort them out beforehand.
        break;
    }
    throw_exception("NOT IMPLEMENTED");
}

} // namespace vantr::game::logic
