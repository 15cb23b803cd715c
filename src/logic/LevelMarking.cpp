/*
 * Turns a level's files into one description and answers the questions the running game asks of
 * it. Loading joins the level file with the place data, chooses which dynamic-object records are
 * in use, and only then mends names and draw levels, because the mending depends on that choice. A
 * filling later takes the places not used by those records and hands copies to the chosen set's
 * generator, so the description itself stays unchanged. Pointers handed out by the lookups point
 * into the description's own lists and last only until those lists change.
 */
#include "logic/LevelMarking.h"

#include "logic/Game.h"
#include "logic/NecessaryObjects.h"
#include "logic/ObjsDataManager.h"
#include "logic/TasksList.h"
#include "platform/system/CodePage.h"
#include "platform/system/Rand.h"
#include "vantr/Expect.h"
#include "vantr/Throw.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/xml/Document.h"

#include <map>

namespace vantr::game::logic {

namespace {

const lumora::ConfigValueReadOnly<std::string> g_play_mode_prefer("debug/@play_mode_prefer", "");
const lumora::ConfigValueReadOnly<bool> g_check_level_marking("debug/@check_level_marking", false);

// The level's texts are in the narrow code page, and so is the log.
void expect_failed_text(const char* utf8)
{
    expect_failed(platform::utf8_to_ansi(utf8).c_str());
}

} // namespace

void LevelMarking::load(Game& game, const std::string& name, bool check)
{
    clear();
    m_fname = name;
    load(game, check);
}

void LevelMarking::load(Game& game, bool check)
{
    const std::string xml_name = m_fname + ".xml";
    // The order is fixed: the dynamic objects are read once per window of the level file and look
    // their places up by object name, so both the windows and the places must be there first.
    load_level_xml(game, xml_name);
    const bool has_dat = read_dat_file(m_fname + ".dat");
    read_dyn_objs(game, xml_name);
    // The editor's records count only while the level file's records still equal the copy saved
    // beside them; once the level file is changed, its own records win. `has_dat` is needed
    // because clear() keeps the data file's lists, which may stem from an earlier level.
    m_dyn_objs = has_dat && m_xml_dyn_objs == m_dat_xml_dyn_objs ? m_dat_dyn_objs : m_xml_dyn_objs;

    if (check) {
        const ObjsDataManager& catalogue = *game.objs_data_manager();
        // A place whose object the catalogue does not know stays in the level, but loses its name.
        for (Place& place : m_places)
            if (!place.obj_name().empty() && !catalogue.exist(place.obj_name()))
                place.m_obj_creation_data.obj_name.clear();
        fix_position_levels();
        if (g_check_level_marking.value() && !can_fill(game))
            VANTR_THROW_RUNTIME_ERROR(platform::utf8_to_ansi("Алгоритм авторазметки не всегда сможет заполнить уровень "
                                                             "в соответствии с заданием (m_fname = ") +
                                      m_fname + ")");
    }

    const lumora::xml::Document document(xml_name);
    const ObjsDataManager& catalogue = *game.objs_data_manager();
    // The first set reads its score groups from both spellings, "play_params" and then
    // "play_params0" in the loop below; the second reads only "play_params1".
    if (!m_play_params.empty() && m_play_params.front().necessary_objects)
        m_play_params.front().necessary_objects->load_score_groups(
            catalogue, document, "root/level/play_params/necessary_objects", m_places);
    for (std::size_t i = 0; i < m_play_params.size(); ++i)
        if (const std::shared_ptr<NecessaryObjects>& generator = m_play_params[i].necessary_objects)
            generator->load_score_groups(catalogue, document,
                                         "root/level/play_params" + std::to_string(i) + "/necessary_objects", m_places);
}

void LevelMarking::clear()
{
    m_windows.clear();
    m_planes.clear();
    m_places.clear();
    m_dyn_objs.clear();
    m_xml_dyn_objs.clear();
    m_music_path.clear();
    m_ambience_path.clear();
    m_persons.clear();
    m_next_place_id = 0;
}

const PlayParams& LevelMarking::play_params_rand() const
{
    const std::string& prefer = g_play_mode_prefer.value();
    if (!prefer.empty()) {
        const PlayMode mode = play_mode_from_str(prefer);
        // When no set has the preferred mode, the choice falls through to the random one.
        for (const PlayParams& params : m_play_params)
            if (params.play_mode == mode)
                return params;
    }
    // Must come before the draw, as the remainder by a size of 0 is undefined.
    if (m_play_params.empty())
        VANTR_THROW_RUNTIME_ERROR("LevelMarking::m_play_params.empty(): no play parameters in " + m_fname + ".xml");
    return m_play_params[std::size_t(platform::rand()) % m_play_params.size()];
}

bool LevelMarking::can_fill(Game& game) const
{
    bool all = true;
    // A failure does not end the loop, so check_marking runs for each set that has a generator; a
    // set without one counts as fillable.
    for (const PlayParams& params : m_play_params)
        if (params.necessary_objects && !params.necessary_objects->check_marking(game, m_places))
            all = false;
    return all;
}

GeneratedObjs LevelMarking::generate_level_objs(Game& game) const
{
    // Places a dynamic object's state stands on are held back, so the generator cannot put a
    // second object there.
    std::vector<Place> free_places;
    for (const Place& place : m_places)
        if (!place_used_by_dyn_obj(place.id))
            free_places.push_back(place);
    const PlayParams& params = game.play_params();
    GeneratedObjs result;
    // A set without generator (a level built in code) fills nothing.
    if (!VANTR_EXPECT(params.necessary_objects))
        return result;
    params.necessary_objects->generate_objs(result, game, std::move(free_places), params.random_filling_percentage,
                                            params.not_everpresent_objects_percentage);
    if (result.tasks_list)
        result.tasks_list->set_necessary_action(params.necessary_action.title_key,
                                                params.necessary_action.dyn_obj_id);
    return result;
}

bool LevelMarking::place_used_by_dyn_obj(int place_id) const
{
    for (const DynObjInfo& info : m_dyn_objs)
        for (const DynObjStateInfo& state : info.states)
            if (state.place_id == place_id)
                return true;
    return false;
}

void LevelMarking::fix_position_levels()
{
    // Each plane is handled by itself, so equal levels on different planes are no conflict.
    for (int plane = 0; plane < int(m_planes.size()); ++plane) {
        // Sorted by old level; equal levels keep the order of collection, dynamic objects before
        // places.
        std::multimap<int, PlacePosition*> by_level;
        // The first object seen at each level. The positions of one object
        // (a dynamic object's states, a riding place's copy for each state of
        // what it rides on) are never drawn together: only levels shared by
        // two objects are a fault.
        std::map<int, const void*> owner_at_level;
        bool duplicate = false;
        const auto collect = [&](PlacePosition& position, const void* owner) {
            if (position.plane_index() != plane)
                return;
            // The first owner of a level stays recorded, and any later position of another owner
            // at that level marks the plane.
            const auto [held, first] = owner_at_level.emplace(position.level(), owner);
            duplicate = duplicate || (!first && held->second != owner);
            by_level.emplace(position.level(), &position);
        };
        for (DynObjInfo& info : m_dyn_objs)
            for (DynObjStateInfo& state : info.states)
                collect(state.position, &info);
        // The position of a place used by a dynamic object is already collected through the
        // state's own copy.
        for (Place& place : m_places)
            if (!place_used_by_dyn_obj(place.id))
                for (PlacePosition& position : place.m_obj_creation_data.positions)
                    collect(position, &place);
        if (!duplicate)
            continue;
        expect_failed_text("Есть позиции у объектов одной плоскости с одинаковым уровнем");
        int level = 0;
        // Levels 3, 3, 7 become 0, 1, 2: the drawing order is kept and ties are split. The map's
        // keys are copies, so changing the positions does not disturb the walk.
        for (auto& [old_level, position] : by_level)
            position->set_level(level++);
        expect_failed_text("Уровни позиций скорректированы");
    }
}

Place* LevelMarking::find_place_by_obj_name(const std::string& name)
{
    Place* found = nullptr;
    for (Place& place : m_places) {
        if (place.obj_name() != name)
            continue;
        if (found)
            expect_failed("res == it_end");
        found = &place;
    }
    return found;
}

const DynObjInfo* LevelMarking::dyn_obj_info(const std::string& id) const
{
    for (const DynObjInfo& info : m_dyn_objs)
        if (info.id == id)
            return &info;
    return nullptr;
}

} // namespace vantr::game::logic
