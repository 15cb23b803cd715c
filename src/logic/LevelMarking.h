#pragma once

#include "logic/DynObjRecord.h"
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

    int persons_count() const { return int(persons.size()); }
    const PersonInfo& person(int index) const { return persons[std::size_t(index)]; }

    std::vector<math::Box2<int>> windows;  // two corners each
    std::vector<math::Dimensions2<int>> planes;
    std::vector<DynObjRecord> dyn_obj_records;
    std::vector<Place> places;
    std::vector<PersonInfo> persons;
    std::vector<PlayParams> play_params_sets;
    Generator generator;

private:
    std::string m_file_name;
};

} // namespace vantr::game::logic
