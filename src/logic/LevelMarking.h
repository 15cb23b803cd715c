#pragma once

#include "logic/DynObjInfo.h"
#include "logic/GeneratedObjs.h"
#include "logic/ObjCreationData.h"
#include "logic/PersonInfo.h"
#include "logic/Place.h"
#include "logic/PlayParams.h"
#include "vantr/Box2.h"
#include "vantr/Dimensions2.h"

#include <functional>
#include <string>
#include <vector>

namespace vantr::game::logic {

class Game;

// The level description: windows, planes, dynamic-object records, places,
// persons and play-parameter sets, and the generation of the objects of a
// run. The level-marking issue reads it from the level's files; until
// then levels are built in code and registered under their names.
class LevelMarking
{
public:
    using Generator = std::function<GeneratedObjs(const LevelMarking&, const PlayParams&)>;

    // Makes the level built in code under `name` available to load_file.
    static void register_level(const std::string& name, const LevelMarking& level);

    // Empties the description, keeps the name and loads the level; an
    // unknown level is a runtime error naming it.
    void load_file(Game* game, const std::string& name, bool check);
    void load(Game* game, bool check);
    const std::string& file_name() const { return m_file_name; }

    // The first set whose play mode is "debug/@play_mode_prefer", else a
    // random one; a runtime error when the level has none.
    const PlayParams& play_params_rand() const;
    // The objects and task list of a run with these parameters.
    GeneratedObjs generate_objs(const PlayParams& params) const;

    // The places and edited dynamic-object records the place editor keeps
    // beside the level ("<level>.dat"). Written through a temporary file, so
    // a failed write keeps the old file; a failure is a runtime error naming it.
    void save_dat() const;
    // Reads the body of a ".dat" of version 0 to 4, then gives places with
    // an id met before new ids from the counter.
    void read_dat(io::IStream& stream);
    // The id for a new place; the counter moves on.
    int next_place_id() { return m_next_place_id++; }
    void set_places(const std::vector<Place>& places);

    int persons_count() const { return int(persons.size()); }
    const PersonInfo& person(int index) const { return persons[std::size_t(index)]; }

    std::vector<math::Box2<int>> windows;  // two corners each
    std::vector<math::Dimensions2<int>> planes;
    std::vector<DynObjInfo> dyn_obj_records;      // in use
    std::vector<DynObjInfo> xml_dyn_obj_records;  // as the level file gives them
    // As the ".dat" stored both lists when it was saved.
    std::vector<DynObjInfo> dat_dyn_obj_records;
    std::vector<DynObjInfo> dat_xml_dyn_obj_records;
    std::vector<Place> places;
    std::vector<PersonInfo> persons;
    std::vector<PlayParams> play_params_sets;
    Generator generator;

private:
    void fix_place_ids();

    std::string m_file_name;
    int m_next_place_id = 0;
};

} // namespace vantr::game::logic
