#pragma once

#include "logic/NecessaryObjects.h"
#include "logic/TaskGeneration.h"

#include <string>
#include <vector>

namespace vantr::game::logic {

// The generator of the by-title play mode: the player is shown titles of
// objects and finds them. The designer lists the titles the task may ask
// for; a level asks for `m_num` of them, an object of each on a place (one
// the marking fixed to that title first), topped up with random titles.
class NecessaryObjectsTitles : public NecessaryObjects
{
public:
    NecessaryObjectsTitles() = default;
    NecessaryObjectsTitles(const NecessaryObjectsTitles& other) = default;

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    using NecessaryObjects::check_marking;
    using NecessaryObjects::generate_objs;
    bool check_marking(const ObjsDataManager& catalogue, const std::vector<Place>& places) const override;
    GeneratedObjs& generate_objs(GeneratedObjs& result, const ObjsDataManager& catalogue, std::vector<Place> places,
                                 float random_filling_percentage, float not_everpresent_objects_percentage) const override;
    bool check_objs(const ObjsDataManager& catalogue) const override;
    // The base attributes, then one child "obj" with "title_key" per title.
    void save_xml(lumora::xml::Document& document, const std::string& path) const override;
    void load_xml(const lumora::xml::Document& document, const std::string& path) override;
    void save_score_groups(const ObjsDataManager& catalogue, lumora::xml::Document& document,
                           const std::string& path, const std::vector<Place>& places) const override;
    void load_score_groups(const ObjsDataManager& catalogue, const lumora::xml::Document& document,
                           const std::string& path, std::vector<Place>& places) override;

    // Replaces `title_keys` by the titles of the element at `path`: its
    // attributes obj0, obj1... up to the first missing one, then its "obj"
    // children's "title_key". The persons of a level read their titles
    // this way too.
    static void read_title_keys(const lumora::xml::Document& document, const std::string& path,
                                std::vector<std::string>& title_keys);
    // The index of the first place whose object's presentation has the
    // title key; -1 when none has.
    static int find_place_by_title_key(const ObjsDataManager& catalogue, const std::vector<Place>& places,
                                                const std::string& title_key);
    // Erases from the pool every record whose presentation has the title key.
    static void erase_objs_with_title_key(const ObjsDataManager& catalogue, ObjsDataMap& pool,
                                          const std::string& title_key);

    std::vector<std::string> m_title_keys;  // in file order; a title may repeat
};

} // namespace vantr::game::logic
