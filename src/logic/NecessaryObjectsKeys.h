#pragma once

#include "logic/NecessaryObjects.h"
#include "logic/TaskGeneration.h"
#include "logic/TaskGroup.h"

#include <string>
#include <vector>

namespace vantr::game::logic {

// The generator of the by-keys play mode: the task is a list of groups,
// each asking for a number of objects whose records carry all of its keys.
// Fixed objects of a group count first; further ones are drawn so that
// every kind of the group is placed once before any kind repeats.
class NecessaryObjectsKeys : public NecessaryObjects
{
public:
    NecessaryObjectsKeys() = default;
    NecessaryObjectsKeys(const NecessaryObjectsKeys& other) = default;

    // After the base part: version byte 0, then per group a version byte 0,
    // the title key, the count and the keys (count before keys, unlike the
    // groups task list).
    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    using NecessaryObjects::check_marking;
    using NecessaryObjects::generate_objs;
    bool check_marking(const ObjsDataManager& catalogue, const std::vector<Place>& places) const override;
    GeneratedObjs& generate_objs(GeneratedObjs& result, const ObjsDataManager& catalogue, std::vector<Place> places,
                                 float random_filling_percentage, float not_everpresent_objects_percentage) const override;
    // Every group has a catalogue record without the item flag.
    bool check_objs(const ObjsDataManager& catalogue) const override;
    // Not offered: "NOT IMPLEMENTED".
    void save_xml(lumora::xml::Document& document, const std::string& path) const override;
    // The base attributes, then the groups.
    void load_xml(const lumora::xml::Document& document, const std::string& path) override;

    // The "group" children of the element at `path`: "title_key", "num" and
    // the keys key0, key1... up to the first missing one; a group without
    // title or count is skipped. The persons of a level read theirs so too.
    static void read_groups(const lumora::xml::Document& document, const std::string& path,
                            std::vector<TaskGroup>& groups);

    std::vector<TaskGroup> m_groups;  // in file order
};

} // namespace vantr::game::logic
