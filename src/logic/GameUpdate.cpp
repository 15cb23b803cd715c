/*
 * Advances the level frame by frame and handles tips, the task list and the removal of objects.
 * Removal has two steps: remove_obj() only marks an object in m_taken, and remove_taken() later
 * drops it from m_objs, so the list does not shrink under the loop in update(). Tips draw on
 * m_tip_charge, which grows from 0 to 1 and is spent by use_tip().
 */
#include "logic/Game.h"

#include "logic/DynamicObj.h"
#include "logic/Mission.h"
#include "logic/TasksList.h"
#include "logic/TipPrices.h"
#include "vantr/ProfileScope.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/Skin.h"

#include <algorithm>

namespace vantr::game::logic {

namespace {

const lumora::ConfigValueReadOnly<bool> g_tips_infinity("debug/@tips_infinity", false);

// Marks the objects' updates, so that they share one search under the cursor.
class ObjsUpdating
{
public:
    ObjsUpdating(bool& flag, std::optional<LevelObjsIndex::ObjList>& cache) : m_flag(flag), m_cache(cache)
    {
        m_flag = true;
        // The cached search is dropped on both entry and exit, so a result found in one frame is
        // not used in another.
        m_cache.reset();
    }
    ~ObjsUpdating()
    {
        m_flag = false;
        m_cache.reset();
    }
    ObjsUpdating(const ObjsUpdating&) = delete;
    ObjsUpdating& operator=(const ObjsUpdating&) = delete;

private:
    bool& m_flag;
    std::optional<LevelObjsIndex::ObjList>& m_cache;
};

} // namespace

void Game::update(float dt)
{
    const ProfileScope scope("Game::update()");
    if (!m_started || m_pause_count > 0)
        return;
    m_cursor_kind = 0;
    m_play_time += dt;
    if (m_tasks_list && m_tasks_list->remaining() == 0)
        if (const std::shared_ptr<DynamicObj> obj = necessary_action_obj())
            obj->set_enable(true);
    {
        const ObjsUpdating updating(m_objs_updating, m_under_cursor);
        // By index: an object may add another (a person joins the level).
        for (std::size_t i = 0; i < m_objs.size(); ++i) {
            // Holding a copy keeps the object alive and the pointer valid even if its update makes
            // m_objs grow and reallocate.
            const std::shared_ptr<Obj> obj = m_objs[i];
            obj->update(dt);
        }
    }
    if (m_mission)
        m_mission->check();
    // After the mission's check, which thus still finds this frame's taken objects in m_objs, and
    // before the index is updated, so that it gets the list without them.
    remove_taken();
    m_objs_index->update(m_objs);
    m_error_meter.drain(dt);
    lumora::Skin* skin = lumora::common_skin();
    if (skin && skin->value_exist("menu/game", "tip_restore_time")) {
        const float restore_time = skin->float_value("menu/game", "tip_restore_time");
        // With a restore time of 50, a step of 0.5 adds 0.01, so an empty charge fills in 50 units
        // of play time.
        if (restore_time > 0.0f)
            m_tip_charge = std::min(1.0f, m_tip_charge + dt * (1.0f / restore_time));
    }
}

void Game::add_tip_charge(float x)
{
    m_tip_charge = std::min(1.0f, m_tip_charge + x);
}

Game::MaterialList Game::use_tip()
{
    // The exact comparison works because both places that raise the charge cap it with std::min at
    // exactly 1.0f.
    if (m_tip_charge != 1.0f)
        return {};
    remove_taken();
    const MaterialList hints = m_tasks_list ? m_tasks_list->hint_objs(m_objs) : MaterialList();
    // Without a hint to show, the charge is kept and no use is counted.
    if (hints.empty())
        return {};
    ++m_tips_used;
    if (!g_tips_infinity.value())
        m_tip_charge = 0.0f;
    post_action(16);
    return hints;
}

int Game::tip_cost(unsigned n)
{
    static const TipPrices prices(lumora::common_skin());
    return prices.cost(n);
}

void Game::foul()
{
    post_action(6);
}

void Game::set_tasks_list(std::shared_ptr<TasksList> list)
{
    take_tasks_list(std::move(list));
    post_action(52);
}

void Game::take_tasks_list(std::shared_ptr<TasksList> list)
{
    m_tasks_list = std::move(list);
    if (m_tasks_list)
        m_tasks_list->connect(*this);
    m_play_mode = m_tasks_list ? checked_tasks_list_type(m_tasks_list->type()) : -1;
}

void Game::remove_taken()
{
    if (m_taken.empty())
        return;
    ObjList removed;
    std::erase_if(m_objs, [this, &removed](const std::shared_ptr<Obj>& obj) {
        if (!m_taken.count(obj.get()))
            return false;
        removed.push_back(obj);
        return true;
    });
    // Emptied before the callbacks, so that an object marked during them waits for the next call
    // instead of being lost. The list of removed objects keeps them alive until then.
    m_taken.clear();
    for (const std::shared_ptr<Obj>& obj : removed) {
        obj->detach();
        if (m_obj_removed_func)
            m_obj_removed_func(obj);
    }
}

void Game::remove_obj(Obj* obj)
{
    if (obj)
        m_taken.insert(obj);
}

} // namespace vantr::game::logic
