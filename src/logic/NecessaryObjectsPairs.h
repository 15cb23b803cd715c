#pragma once

#include "logic/NecessaryObjects.h"
#include "logic/TaskGeneration.h"

#include <functional>
#include <string>
#include <vector>

namespace vantr::game::logic {

// The generator of the search-pairs play mode: it places `m_num` pairs of
// objects that the pairs task list pairs, preferring pairs the marking
// already shows, takes over the other fixed objects, fills a share of the
// free places and shows only as many lone objects (without a partner on the
// level) of the places not always present as the percentage allows.
class NecessaryObjectsPairs : public NecessaryObjects
{
public:
    // The task mode is the pairs task list's: 0 by titles, 1 by number.
    explicit NecessaryObjectsPairs(int task_mode = 0) : m_task_mode(task_mode) {}
    NecessaryObjectsPairs(const NecessaryObjectsPairs& other) = default;

    // After the base part: version byte 0, the task mode, the titles.
    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    // Ten generations without filling must each give `m_num` pairs.
    using NecessaryObjects::check_marking;
    using NecessaryObjects::generate_objs;
    bool check_marking(const ObjsDataManager& catalogue, const std::vector<Place>& places) const override;
    GeneratedObjs& generate_objs(GeneratedObjs& result, const ObjsDataManager& catalogue, std::vector<Place> places,
                                 float random_filling_percentage, float not_everpresent_objects_percentage) const override;
    // Every title has a catalogue record without the item flag.
    bool check_objs(const ObjsDataManager& catalogue) const override;
    // Not offered: "NOT IMPLEMENTED".
    void save_xml(lumora::xml::Document& document, const std::string& path) const override;
    // The base attributes, then the titles as the titles generator reads them.
    void load_xml(const lumora::xml::Document& document, const std::string& path) override;
    // Not offered: "NOT IMPLEMENTED".
    void save_score_groups(const ObjsDataManager& catalogue, lumora::xml::Document& document,
                           const std::string& path, const std::vector<Place>& places) const override;
    // Every "obj" child's score group goes to all places of its title (a
    // pair needs two).
    void load_score_groups(const ObjsDataManager& catalogue, const lumora::xml::Document& document,
                           const std::string& path, std::vector<Place>& places) override;

    // Runs `action` on every place whose object's presentation has the
    // title key; how many it ran on.
    static int for_each_place_with_title_key(const ObjsDataManager& catalogue, std::vector<Place>& places,
                                             const std::string& title_key,
                                             const std::function<void(Place&)>& action);

    int m_task_mode = 0;
    std::vector<std::string> m_title_keys;  // in file order; used in task mode 0 only
};

} // namespace vantr::game::logic
