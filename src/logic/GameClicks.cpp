/*
 * Turns a click into a take, an object's own click or a bad click. The play mode picks one of two
 * clickers or the scene search, whose hits pass through action 8, open to veto, to action 9 and
 * the set of taken objects. An open separate window narrows access to itself and its direct
 * children. Payloads of actions 8 and 23 are read right after posting, so receivers must answer
 * before the post returns.
 */
#include "logic/Game.h"

#include "logic/DynamicObj.h"
#include "logic/GameActionBeforeTakeObj.h"
#include "logic/GameActionData_BadClick.h"
#include "logic/GameActionTakeObj.h"
#include "logic/TasksList.h"
#include "vantr/Expect.h"

namespace vantr::game::logic {

void Game::click()
{
    const math::Point2<float> point = cursor_position();
    bool handled = false;
    if (m_play_mode == int(TaskListType::differences))
        handled = m_differences_clicker.click(point);
    else if (m_play_mode == int(TaskListType::pairs))
        handled = m_pairs_clicker.click(point);
    else
        handled = click_objs(point);
    if (!handled)
        bad_click();
}

// Tries the objects in the index's order and stops at the first that is an item or that the task
// list accepts. When none qualifies, the front object may get the click itself.
bool Game::click_objs(const math::Point2<float>& point)
{
    const LevelObjsIndex::ObjList found = m_objs_index->objs_at(*this, point);
    if (found.empty())
        return false;
    const std::shared_ptr<MaterialObj> top = found.front().lock();
    bool handled = false;
    bool first_open = top && accessible(top.get());
    bool outside = false;
    const std::shared_ptr<DynamicObj> window = m_dyn_obj_in_separate_window.lock();
    for (const std::weak_ptr<MaterialObj>& weak : found) {
        const std::shared_ptr<MaterialObj> obj = weak.lock();
        if (!obj)
            continue;
        if (window && obj->parent().lock() != window) {
            outside = true;
            continue;
        }
        const std::shared_ptr<const ObjData> data = obj->obj_data();
        if (data && data->item)
            m_inventory.add(data->name);  // kept even when the take is vetoed
        else if (!m_tasks_list || !m_tasks_list->accepts(*obj))
            continue;
        handled = true;
        // Even a vetoed take counts as handled and keeps the front object from also being clicked.
        first_open = false;
        before_take(obj.get());
        break;
    }
    if (outside) {
        // Locked afresh, since receivers run by the take may have released the window.
        if (const std::shared_ptr<DynamicObj> open = m_dyn_obj_in_separate_window.lock()) {
            open->activate();
            handled = true;
        } else {
            expect_failed("!dyn_obj_in_separate_window().expired()");
        }
    }
    // Access is tested again because activating the window may have changed which one is open.
    if (first_open && top && accessible(top.get()))
        handled = top->click();
    return handled;
}

void Game::bad_click()
{
    auto data = std::make_shared<GameActionData_BadClick>();
    post_action(23, data);
    if (data->count_error && m_error_meter.add_error(data->reset_error_on_foul))
        foul();
}

// With no window open everything passes, null included; with one open, null fails.
bool Game::accessible(const MaterialObj* obj) const
{
    const std::shared_ptr<DynamicObj> window = m_dyn_obj_in_separate_window.lock();
    return !window || obj == window.get() || (obj && obj->parent().lock() == window);
}

void Game::before_take(MaterialObj* obj)
{
    auto data = std::make_shared<GameActionBeforeTakeObj>();
    data->obj = find(obj);
    data->task_element = m_tasks_list && obj ? m_tasks_list->shown_element(*obj) : -1;
    post_action(8, data);
    if (data->allowed)
        take(obj);
}

void Game::take(MaterialObj* obj)
{
    auto data = std::make_shared<GameActionTakeObj>();
    data->obj = obj;
    const std::shared_ptr<const ObjData> record = obj ? obj->obj_data() : nullptr;
    data->to_inventory = record && record->item;
    post_action(9, data);
    if (obj)
        m_taken.insert(obj);
}

void Game::set_dyn_obj_in_separate_window(std::weak_ptr<DynamicObj> obj)
{
    if (play_mode() == int(TaskListType::differences))
        expect_failed("play_mode() != search_differences");
    // Advancing the open window's state is expected to release it; if it is still held, the
    // failure is reported and the new window replaces it anyway.
    if (const std::shared_ptr<DynamicObj> open = m_dyn_obj_in_separate_window.lock())
        open->next_state();
    if (!m_dyn_obj_in_separate_window.expired())
        expect_failed("m_dyn_obj_in_separate_window.expired()");
    m_dyn_obj_in_separate_window = std::move(obj);
}

// A release from an object that is not the current window leaves the current one in place.
void Game::release_dyn_obj_in_separate_window(const DynamicObj* obj)
{
    if (m_dyn_obj_in_separate_window.lock().get() != obj) {
        expect_failed("m_dyn_obj_in_separate_window.lock().get() == obj");
        return;
    }
    m_dyn_obj_in_separate_window.reset();
}

bool Game::topmost_under_cursor(const MaterialObj* obj) const
{
    if (!m_cursor_position_func)
        return false;
    const auto first_live_is = [obj](const LevelObjsIndex::ObjList& found) {
        for (const std::weak_ptr<MaterialObj>& weak : found)
            if (const std::shared_ptr<MaterialObj> live = weak.lock())
                return live.get() == obj;
        return false;
    };
    if (!m_objs_updating)
        return first_live_is(m_objs_index->objs_at(*this, cursor_position()));
    // The cached hits are weak, so if the first of two dies during the update, the second becomes
    // topmost without a new search.
    if (!m_under_cursor)
        m_under_cursor = m_objs_index->objs_at(*this, cursor_position());
    return first_live_is(*m_under_cursor);
}

} // namespace vantr::game::logic
