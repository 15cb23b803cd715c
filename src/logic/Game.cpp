/*
 * Owns the level's objects and links the game logic to its host. Setting up takes the host's
 * callbacks, loads the level marking, then restores a saved game or builds a new level, and
 * connects to the packet sender last. Objects are looked up by walking one list in the order they
 * were added, and actions leave through a single host callback. Switching the edit mode builds the
 * level's objects again from the marking.
 */
#include "logic/Game.h"

#include "logic/CampaignProgressData.h"
#include "logic/DynamicObj.h"
#include "logic/GameActionData_GamePacketSender.h"
#include "logic/Mission.h"
#include "logic/ObjCreation.h"
#include "logic/PersonsManager.h"
#include "logic/TasksList.h"
#include "platform/system/Clock.h"
#include "platform/system/Rand.h"
#include "vantr/Expect.h"
#include "vantr/Throw.h"
#include "lumora/ConfigValueReadOnly.h"

#include <limits>

namespace vantr::game::logic {

namespace {

const lumora::ConfigValueReadOnly<int> g_num_lifes("game/@num_lifes", 3);

// "Several objects on one position", for the level's designer.
constexpr const char* kObjsOnOnePosition =
    "\xC2 \xEE\xE4\xED\xEE\xE9 \xEF\xEE\xE7\xE8\xF6\xE8\xE8 \xED\xE5\xF1\xEA\xEE\xEB\xFC\xEA\xEE "
    "\xEE\xE1\xFA\xE5\xEA\xF2\xEE\xE2";

} // namespace

std::uint32_t Game::counter_seed()
{
    // The cast keeps the low 32 bits, the part of the counter that changes fastest.
    return std::uint32_t(platform::performance_counter());
}

Game::Game(const SeedSource& seed_source)
    : m_objs_index(std::make_unique<LevelObjsIndex>()), m_inventory(*this), m_pairs_clicker(*this),
      m_differences_clicker(*this)
{
    // The seed comes from the caller's source, so one that returns a fixed value makes the start
    // repeatable.
    platform::srand(seed_source());
    clear();
}

Game::~Game()
{
    // Drops the index while the other members still exist, instead of at its turn in reverse
    // declaration order.
    m_objs_index.reset();
}

// The constructor runs this too, so the starting values are set here. The edit mode is not touched
// and outlives a clear.
void Game::clear()
{
    m_objs.clear();
    m_taken.clear();
    m_points = 0;
    m_play_time = 0.0f;
    m_reserved = std::numeric_limits<float>::infinity();
    m_lives = g_num_lifes.value();
    m_mission.reset();
    m_obj_added_func = nullptr;
    m_obj_removed_func = nullptr;
    m_post_action_func = nullptr;
    m_started = false;
    m_lose_life = false;
    m_error_meter.clear();
    m_tip_charge = 1.0f;
    m_cursor_kind = 0;
    m_tips_used = 0;
    m_tasks_list.reset();
    m_pause_count = 0;
    m_play_mode = -1;
    m_dyn_obj_in_separate_window.reset();
    m_missing_dyn_obj_logged = false;
}

void Game::init(GameCreator& creator, io::IStream* stream)
{
    // Comes first because building the level already reports objects and posts actions through
    // these callbacks.
    take_callbacks(creator);
    m_objs_data_manager = creator.objs_data_manager();
    m_level_marking.load(*this, creator.level_name(), true);
    m_campaign_data = creator.campaign_data();
    if (stream)
        restore(*stream);
    else
        start_new_level(creator);
    connect_dispatcher();
    m_started = true;
}

void Game::take_callbacks(GameCreator& creator)
{
    m_obj_added_func = creator.obj_added_func();
    m_creator_func_3 = creator.creator_func_3();
    m_obj_removed_func = creator.obj_removed_func();
    m_post_action_func = creator.post_action_func();
    m_cursor_position_func = creator.cursor_position_func();
    m_obj_shape_func = creator.obj_shape_func();
    m_image_params_func = creator.image_params_func();
    m_presentation_func = creator.presentation_func();
    m_dyn_obj_data_func = creator.dyn_obj_data_func();
    m_static_obj_data_func = creator.static_obj_data_func();
}

void Game::start_new_level(GameCreator& creator)
{
    m_play_params = m_level_marking.play_params_rand();
    m_mission = creator.mission();
    if (m_mission)
        m_mission->set_game(this);
    create_level_objs();
    create_bonus_objs(*this);
    m_tip_charge = 1.0f;
    add_obj(std::make_shared<PersonsManager>());
}

void Game::connect_dispatcher()
{
    m_packet_client.disconnect_all();  // a game set up again connects once
    auto data = std::make_shared<GameActionData_GamePacketSender>();
    // The action serves as a question: its receiver has to fill in the sender before post_action()
    // returns, since the data is read right after. With no answer the check fails and nothing is
    // connected.
    post_action(32, data);
    if (!VANTR_EXPECT(data->game_packet_sender))
        return;
    m_packet_client.set_sender(data->game_packet_sender);
    m_packet_client.connect(44, [this](GameAction& action) { on_records_edited(action); });
}

// Runs for a new level and again on each change of edit mode, so it empties the index and the
// lists before filling them.
void Game::create_level_objs()
{
    m_objs_index->clear();
    rebuild_windows_and_planes();
    m_objs.clear();
    m_taken.clear();
    m_missing_dyn_obj_logged = false;
    // Dynamic objects are made first, so they are in the list when generate_level_objs() is handed
    // this game.
    for (const DynObjInfo& record : m_level_marking.dyn_objs())
        create_dynamic_obj(*this, record);
    if (m_edit_mode == 0)
        create_generated_objs();
    // Needs the dynamic objects and the tasks list that create_generated_objs() sets, so it cannot
    // move further up.
    disable_necessary_action_obj();
    post_action(5, std::make_shared<GameActionData>());
}

void Game::rebuild_windows_and_planes()
{
    m_windows.clear();
    for (const math::Box2<int>& w : m_level_marking.windows())
        m_windows.add({float(w.left), float(w.top), float(w.right), float(w.bottom)});
    m_planes.create(m_level_marking.planes());
}

void Game::create_generated_objs()
{
    const GeneratedObjs generated = m_level_marking.generate_level_objs(*this);
    set_tasks_list(generated.tasks_list);
    const std::vector<ObjCreationData>& records = generated.objs;
    // Compares each pair once: three records give 0-1, 0-2 and 1-2. A clash throws before the loop
    // below makes the first of these objects.
    for (std::size_t i = 0; i < records.size(); ++i)
        for (std::size_t j = i + 1; j < records.size(); ++j)
            if (records[i].first_position() == records[j].first_position())
                VANTR_THROW_RUNTIME_ERROR(kObjsOnOnePosition);
    for (const ObjCreationData& record : records)
        create_material_obj(*this, record);
}

// Null when there is no tasks list, no id for the necessary action, or no object with that id.
// Only the last case is reported, and once until the level is built again or cleared, so repeated
// calls do not fill the log.
std::shared_ptr<DynamicObj> Game::necessary_action_obj()
{
    if (!m_tasks_list || m_tasks_list->necessary_action().dyn_obj_id.empty())
        return nullptr;
    std::shared_ptr<DynamicObj> obj = dyn_obj(m_tasks_list->necessary_action().dyn_obj_id).lock();
    if (!obj && !m_missing_dyn_obj_logged) {
        expect_failed("dyn_obj");
        m_missing_dyn_obj_logged = true;
    }
    return obj;
}

void Game::disable_necessary_action_obj()
{
    if (const std::shared_ptr<DynamicObj> obj = necessary_action_obj())
        obj->set_enable(false);
}

// Gives the edited states to the living objects without rebuilding the level. Each keeps its state
// index where the new list still has it; locks, keys and mini-games stay as they are. A record
// without an object is reported, not created.
void Game::on_records_edited(GameAction&)
{
    for (const DynObjInfo& record : m_level_marking.dyn_objs()) {
        if (const std::shared_ptr<DynamicObj> obj = dyn_obj(record.id).lock())
            obj->set_states(record.states);
        else
            expect_failed("dyn_obj_");
    }
}

void Game::add_obj(std::shared_ptr<Obj> obj)
{
    // Listed before the callback and attach() run, so both can already find the object through the
    // game. The callback comes before attach(), so it gets an object not yet attached by this
    // call.
    m_objs.push_back(obj);
    if (m_obj_added_func)
        m_obj_added_func(obj);
    obj->attach(this);
}

std::weak_ptr<DynamicObj> Game::dyn_obj(const std::string& id) const
{
    for (const std::shared_ptr<Obj>& obj : m_objs)
        if (auto dynamic = std::dynamic_pointer_cast<DynamicObj>(obj); dynamic && dynamic->id() == id)
            return dynamic;
    return {};
}

std::weak_ptr<DynamicObj> Game::dyn_obj(int n) const
{
    for (const std::shared_ptr<Obj>& obj : m_objs)
        if (auto dynamic = std::dynamic_pointer_cast<DynamicObj>(obj); dynamic && n-- == 0)
            return dynamic;
    return {};
}

// Turns a raw pointer into the owning one. The pointer is only compared, not followed; one that is
// not in the list gives null.
std::shared_ptr<Obj> Game::find(const Obj* wanted) const
{
    for (const std::shared_ptr<Obj>& obj : m_objs)
        if (obj.get() == wanted)
            return obj;
    return {};
}

Game::MaterialList Game::materials_of(const std::string& id) const
{
    MaterialList found;
    for (const std::shared_ptr<Obj>& obj : m_objs)
        if (auto material = std::dynamic_pointer_cast<MaterialObj>(obj); material && material->rides_on(id))
            found.push_back(material);
    return found;
}

std::shared_ptr<MaterialObj> Game::find_material_obj_by_name(const std::string& name) const
{
    std::shared_ptr<MaterialObj> found;
    for (const std::shared_ptr<Obj>& obj : m_objs) {
        auto material = std::dynamic_pointer_cast<MaterialObj>(obj);
        if (!material || material->name() != name)
            continue;
        // Names are expected to be unique here. A repeat is reported, and the last match is the
        // one returned.
        if (found)
            expect_failed("!res");
        found = material;
    }
    return found;
}

void Game::set_edit_mode(int mode)
{
    if (mode == m_edit_mode)
        return;
    // Stored before the rebuild, which reads it to decide whether to generate objects. The early
    // return above spares the current objects when nothing changes.
    m_edit_mode = mode;
    create_level_objs();
}

void Game::post_action(const std::shared_ptr<GameAction>& action) const
{
    // With no callback, as after clear(), the action is dropped silently.
    if (m_post_action_func)
        m_post_action_func(action);
}

void Game::post_action(int id, std::shared_ptr<GameActionData> data) const
{
    post_action(std::make_shared<GameAction>(id, std::move(data)));
}

math::Point2<float> Game::cursor_position() const
{
    // Has no fallback of its own, so the callbacks must have been taken first.
    return m_cursor_position_func();
}

std::shared_ptr<Shape> Game::obj_shape(MaterialObj* obj) const
{
    return m_obj_shape_func ? m_obj_shape_func(obj) : nullptr;
}

GameCreator::ImageParams Game::image_params(const std::string& presentation_name) const
{
    // A missing callback is reported here, while the shape and presentation lookups quietly return
    // nothing.
    if (!VANTR_EXPECT(m_image_params_func))
        return {};
    return m_image_params_func(presentation_name);
}

std::string Game::presentation_of(const std::string& name, const std::string& file, const std::string& key) const
{
    return m_presentation_func ? m_presentation_func(name, file, key) : std::string();
}

std::string Game::dyn_obj_data_of(const std::string& file, const std::string& prefix) const
{
    return m_dyn_obj_data_func ? m_dyn_obj_data_func(file, prefix) : std::string();
}

CampaignProgressData* Game::campaign_data() const
{
    // The check only reports: null is still returned, so callers have to test for it.
    VANTR_EXPECT(m_campaign_data);
    return m_campaign_data;
}

int Game::ghosts_left() const
{
    const CampaignProgressData* data = campaign_data();
    // Without campaign data the count is 0.
    return data ? data->fouls_left(0) : 0;
}

} // namespace vantr::game::logic
