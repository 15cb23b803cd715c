#pragma once

#include "logic/DynObjInfo.h"
#include "logic/GeneratedObjs.h"
#include "logic/PersonInfo.h"
#include "logic/Place.h"
#include "logic/PlayParams.h"
#include "vantr/Box2.h"
#include "vantr/Dimensions2.h"

#include <string>
#include <vector>

namespace vantr::io {
class IStream;
}

namespace vantr::game::logic {

class Game;

// The level description: the level file ("<level>.xml") with its play-
// parameter sets, windows, planes, persons and dynamic objects, and the
// place editor's data file ("<level>.dat") with the places. Loaded once when
// the running level starts; at every filling the chosen set's generator puts
// catalogue objects on the free places.
class LevelMarking
{
public:
    using Window = math::Box2<int>;  // two corners

    // Empties the description, takes `name` (the level path without
    // extension) and loads it.
    void load(Game& game, const std::string& name, bool check);
    // The level file, the data file when there is one, the dynamic objects;
    // with `check`, the places' objects and draw levels are mended. A level
    // file that cannot be read is a runtime error naming it.
    void load(Game& game, bool check);
    // The level file's play-parameter sets, windows, planes, persons, music
    // and ambience paths, prize and default results.
    void load_level_xml(Game& game, const std::string& file_name);
    // Rebuilds the level file's dynamic-object records, once per window,
    // attaching the places their states name.
    void read_dyn_objs(Game& game, const std::string& file_name);
    // The size of window 0 of a level file; (0, 0) with a soft check when
    // the file does not give it.
    static math::Dimensions2<int> window_size(const std::string& file_name);
    // Keeps the play-parameter sets, the data file's records, the prize and
    // the default results.
    void clear();

    // The first set whose play mode is "debug/@play_mode_prefer", else a
    // random one; a runtime error when the level has none.
    const PlayParams& play_params_rand() const;
    // Whether every set's generator can always fill the level from its places.
    bool can_fill(Game& game) const;
    // The objects and task list of a filling by the game's chosen set.
    GeneratedObjs generate_level_objs(Game& game) const;
    // Whether some state of a dynamic object in use stands on the place.
    bool place_used_by_dyn_obj(int place_id) const;
    // Renumbers the draw levels of a plane from 0 when positions of two
    // objects on it share one.
    void fix_position_levels();
    // The place holding the object of the name (the last of several, each
    // further one logged), or null.
    Place* find_place_by_obj_name(const std::string& name);
    // The dynamic-object record in use with the id, or null.
    const DynObjInfo* dyn_obj_info(const std::string& id) const;

    // The places and dynamic-object records the place editor keeps beside
    // the level. Written through a temporary file, so a failed write keeps
    // the old file; a failure is a runtime error naming it.
    void save_dat() const;
    // Reads the body of a ".dat" of version 0 to 4, then gives places with
    // an id met before new ids from the counter.
    void read_dat(io::IStream& stream);
    // The id for a new place; the counter moves on.
    int next_place_id() { return m_next_place_id++; }
    void set_places(const std::vector<Place>& places);

    const std::string& file_name() const { return m_fname; }
    // The level path a description made in code saves its data file beside.
    void set_file_name(std::string name) { m_fname = std::move(name); }
    std::vector<PlayParams>& play_params() { return m_play_params; }
    const std::vector<PlayParams>& play_params() const { return m_play_params; }
    std::vector<Window>& windows() { return m_windows; }
    const std::vector<Window>& windows() const { return m_windows; }
    std::vector<math::Dimensions2<int>>& planes() { return m_planes; }
    const std::vector<math::Dimensions2<int>>& planes() const { return m_planes; }
    std::vector<Place>& places() { return m_places; }
    const std::vector<Place>& places() const { return m_places; }
    std::vector<DynObjInfo>& dyn_objs() { return m_dyn_objs; }
    const std::vector<DynObjInfo>& dyn_objs() const { return m_dyn_objs; }
    std::vector<DynObjInfo>& xml_dyn_objs() { return m_xml_dyn_objs; }
    const std::vector<DynObjInfo>& xml_dyn_objs() const { return m_xml_dyn_objs; }
    std::vector<DynObjInfo>& dat_dyn_objs() { return m_dat_dyn_objs; }
    const std::vector<DynObjInfo>& dat_dyn_objs() const { return m_dat_dyn_objs; }
    std::vector<DynObjInfo>& dat_xml_dyn_objs() { return m_dat_xml_dyn_objs; }
    const std::vector<DynObjInfo>& dat_xml_dyn_objs() const { return m_dat_xml_dyn_objs; }
    std::vector<PersonInfo>& persons() { return m_persons; }
    const std::vector<PersonInfo>& persons() const { return m_persons; }
    int persons_count() const { return int(m_persons.size()); }
    const PersonInfo& person(int index) const { return m_persons[std::size_t(index)]; }
    const std::string& music_path() const { return m_music_path; }
    const std::string& ambience_path() const { return m_ambience_path; }
    int prize() const { return m_prize; }
    int result_default() const { return m_result_default; }
    int result_default_delta() const { return m_result_default_delta; }

private:
    // Whether the data file exists; read when it does, a damaged one is a
    // runtime error naming it.
    bool read_dat_file(const std::string& path);
    // Gives each place whose id an earlier place has the next free id;
    // false when the counter has no id left to give.
    bool fix_place_ids();

    std::string m_fname;
    std::vector<PlayParams> m_play_params;
    std::vector<Window> m_windows;
    std::vector<math::Dimensions2<int>> m_planes;
    std::vector<Place> m_places;
    std::vector<DynObjInfo> m_dyn_objs;      // in use
    std::vector<DynObjInfo> m_xml_dyn_objs;  // as the level file gives them
    // As the data file stored both lists when it was saved.
    std::vector<DynObjInfo> m_dat_dyn_objs;
    std::vector<DynObjInfo> m_dat_xml_dyn_objs;
    std::string m_music_path;
    std::string m_ambience_path;
    int m_prize = 0;
    int m_result_default = 0;
    int m_result_default_delta = 0;
    int m_next_place_id = 0;
    std::vector<PersonInfo> m_persons;
};

} // namespace vantr::game::logic
