/*
 * Writes the state of a running level to a stream and brings it back. Restoring goes in stages:
 * read_items() fills the members, restored_level_fits() checks that objects name existing windows
 * and planes, and only then are the mission, the task list and the objects connected to the game.
 * A failure in the first two stages empties the level through discard_restored() before it is
 * reported.
 */
#include "logic/Game.h"

#include "logic/DynamicObj.h"
#include "logic/ListCount.h"
#include "logic/Mission.h"
#include "logic/TasksList.h"
#include "vantr/StreamHandles.h"
#include "vantr/TextualErrorInfo.h"

namespace vantr::game::logic {

namespace {
// An object record and its count record at the least.
constexpr std::size_t kMinHandleSize = 8;
}

void Game::save(io::OStream& stream)
{
    // Taken objects stay in m_objs until this call and m_taken itself is not written, so without
    // it they would come back in the restored level.
    remove_taken();
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod1(m_started);
    stream.write_pod4(m_play_time).write_pod4(m_reserved);
    stream.write_pod1(m_lose_life);
    stream.write_pod4(std::int32_t(m_lives)).write_pod4(std::int32_t(m_points));
    io::write_handle(stream, m_mission);
    write_list(stream, m_objs, [](io::OStream& out, const std::shared_ptr<Obj>& obj) { io::write_handle(out, obj); });
    m_objs_index->write(stream);
    m_windows.write(stream);
    m_planes.write(stream);
    stream.write_pod4(std::int32_t(m_edit_mode));
    m_inventory.write(stream);
    io::write_handle(stream, m_tasks_list);
    m_pairs_clicker.write(stream);
    m_error_meter.write(stream);
    stream.write_pod4(std::int32_t(m_cursor_kind));
    io::write_handle(stream, m_dyn_obj_in_separate_window);
    stream.write_pod4(m_tip_charge);
    stream.write_pod4(std::int32_t(m_tips_used));
    m_play_params.write(stream);
}

void Game::restore(io::IStream& stream)
{
    try {
        read_items(stream);
    } catch (...) {
        // By now part of the level may be overwritten; it is emptied before the same exception
        // goes on to the caller.
        discard_restored();
        throw;
    }
    if (!stream || !restored_level_fits()) {
        discard_restored();
        const TextualErrorInfo damaged("The level save is damaged.");
        stream.setstate(io::Stream::failbit, damaged);
        stream.throw_failure_(&damaged);
    }
    m_pause_count = 0;
    if (m_mission)
        m_mission->set_game(this);
    // Not set_tasks_list(), which would also post action 52. The list passed is the member itself,
    // now to be connected to this game and to set the play mode.
    take_tasks_list(m_tasks_list);
    attach_restored_objs();
    if (m_tasks_list)
        m_tasks_list->fit_restored(m_objs);
    if (m_lose_life)
        post_action(1);
    post_action(5, std::make_shared<GameActionData>());
}

void Game::read_items(io::IStream& stream)
{
    // The fields carry no names in the stream, so this order and these widths must match save()
    // exactly; a field added to one must be added at the same place in the other.
    std::uint8_t version = 0;
    stream.read_pod1(version);
    stream.read_pod1(m_started);
    stream.read_pod4(m_play_time).read_pod4(m_reserved);
    stream.read_pod1(m_lose_life);
    stream.read_pod4(m_lives).read_pod4(m_points);
    io::read_handle(stream, m_mission);
    m_objs.clear();
    read_list(stream, m_objs, kMinHandleSize,
              [](io::IStream& in, std::shared_ptr<Obj>& obj) { io::read_handle(in, obj); });
    // attach_restored_objs() calls through each pointer without a test, so no null may stay in the
    // list.
    std::erase(m_objs, nullptr);  // objects of classes this program does not know
    m_objs_index->read(stream);
    m_windows.read(stream);
    m_planes.read(stream);
    stream.read_pod4(m_edit_mode);
    m_inventory.read(stream);
    io::read_handle(stream, m_tasks_list);
    m_pairs_clicker.read(stream);
    m_error_meter.read(stream);
    stream.read_pod4(m_cursor_kind);
    io::read_handle(stream, m_dyn_obj_in_separate_window);
    stream.read_pod4(m_tip_charge);
    stream.read_pod4(m_tips_used);
    m_play_params.read(stream);
}

void Game::discard_restored()
{
    clear();
    // Nor may the lists read so far outlive the save: a level cleared after
    // a failed restore must not scroll a plane that is not there.
    m_windows.clear();
    m_planes.clear();
}

bool Game::restored_level_fits() const
{
    // A null record where a plane stands reads as no plane; scrolling and
    // drawing take every plane of the list as there.
    for (std::size_t i = 0; i < m_planes.size(); ++i)
        if (!m_planes.plane(unsigned(i)))
            return false;
    for (const std::shared_ptr<Obj>& obj : m_objs) {
        const auto* material = dynamic_cast<const MaterialObj*>(obj.get());
        if (!material)
            continue;
        const PlacePosition& at = material->position();
        if (at.plane_index() < 0)
            continue;  // not on the scene
        // Both indexes count from 0: with two windows and three planes, window 1 on plane 2 fits,
        // while window 2 or plane 3 refuses the whole save.
        if (at.window_index() < 0 || std::size_t(at.window_index()) >= m_windows.size() ||
            std::size_t(at.plane_index()) >= m_planes.size())
            return false;
    }
    return true;
}

void Game::attach_restored_objs()
{
    // A copy, so that an object or the callback may add to or remove from m_objs during the loop;
    // objects added that way are not visited here.
    const ObjList restored = m_objs;
    for (const std::shared_ptr<Obj>& obj : restored) {
        obj->attach_restored(this);
        if (m_obj_added_func)
            m_obj_added_func(obj);
        obj->attach(this);
    }
}

} // namespace vantr::game::logic
