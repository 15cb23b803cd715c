#pragma once

#include "logic/GeneratedObjs.h"
#include "logic/Place.h"
#include "vantr/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vantr::lumora::xml {
class Document;
}

namespace vantr::game::logic {

class Game;
class ObjsDataManager;
struct PresentationData;

// The generator of the objects a play-parameter set asks for: the base of
// the generators of the five play modes, held by the play parameters and
// saved with them. It knows the task in the designer's terms, checks it
// against the catalogue and the level's marking, and at level start puts
// catalogue objects on free places and builds the task list.
class NecessaryObjects : public io::Object
{
public:
    // Version byte 0, the object count, the output group size; a derived
    // generator appends its own part.
    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    // Whether the generator fills the level as the task asks whatever its
    // random choices; `places` are all places of the level in level order.
    // A generator needs only the game's catalogue.
    bool check_marking(Game& game, const std::vector<Place>& places) const;
    virtual bool check_marking(const ObjsDataManager& catalogue, const std::vector<Place>& places) const = 0;
    // Empties `result`, gives it a new task list of the generator's kind and
    // appends a creation record per object to make on the free `places`.
    GeneratedObjs& generate_objs(GeneratedObjs& result, Game& game, std::vector<Place> places,
                                 float random_filling_percentage, float not_everpresent_objects_percentage) const;
    virtual GeneratedObjs& generate_objs(GeneratedObjs& result, const ObjsDataManager& catalogue,
                                         std::vector<Place> places, float random_filling_percentage,
                                         float not_everpresent_objects_percentage) const = 0;
    // Whether the catalogue holds an object for every part of the task.
    virtual bool check_objs(const ObjsDataManager& catalogue) const = 0;
    // The attributes "num" and "output_group" of the element at `path`.
    virtual void save_xml(lumora::xml::Document& document, const std::string& path) const;
    virtual void load_xml(const lumora::xml::Document& document, const std::string& path);
    // The score groups the level file gives the task's objects, between
    // the file and the places' creation records; the base has none.
    virtual void save_score_groups(const ObjsDataManager& catalogue, lumora::xml::Document& document,
                                   const std::string& path, const std::vector<Place>& places) const;
    virtual void load_score_groups(const ObjsDataManager& catalogue, const lumora::xml::Document& document,
                                   const std::string& path, std::vector<Place>& places);

    // Replaces `names` by the values the element at `path` lists: its
    // attributes obj0, obj1... up to the first missing one, then the
    // attribute `child_attribute` of each "obj" child that has it. Empty
    // when the element is missing.
    static void read_obj_names(const lumora::xml::Document& document, const std::string& path,
                               const std::string& child_attribute, std::vector<std::string>& names);

    // Runs `action` with the name and the score group of each "obj" child
    // of the element at `path` that has both `child_attribute` and
    // "score_group", in document order.
    static void for_each_score_group(const lumora::xml::Document& document, const std::string& path,
                                     const std::string& child_attribute,
                                     const std::function<void(const std::string&, int)>& action);
    // The presentation of the object on the place; null, after a soft check,
    // when the catalogue lacks the object or its presentation.
    static std::shared_ptr<PresentationData> place_presentation(const ObjsDataManager& catalogue,
                                                                const Place& place);

    int m_num = 0;           // objects the task asks for; each generator uses it its own way
    int m_output_group = 0;  // output group size of the task list built
};

} // namespace vantr::game::logic
