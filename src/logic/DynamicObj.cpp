/*
 * Takes a dynamic object through its states. A click either works the lock, by mini-game or by
 * key, or activates the object, which then steps at once or plays its curves in update until they
 * finish and the next state begins. Unlocking posts an effect whose callback leaves a flag, and
 * the following update does the activation. The state record, the interpolators and the two
 * pending flags carry all this between calls, so they are saved together.
 */
#include "logic/DynamicObj.h"

#include "logic/CursorType.h"
#include "logic/DynObjInfo.h"
#include "logic/DynamicObjData.h"
#include "logic/Game.h"
#include "logic/GameActionData_DynObj.h"
#include "logic/GameActionDynObjUnlock.h"
#include "logic/GameActionRunMiniGame.h"
#include "logic/Shape.h"
#include "logic/TasksList.h"
#include "vantr/Expect.h"
#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "vantr/TextualErrorInfo.h"

namespace vantr::game::logic {

namespace {

const Factory<DynamicObj> g_factory("vantr::game::logic::DynamicObj");

// The game's dynamic object with this id, as the actions name it.
std::weak_ptr<DynamicObj> held_by_game(const Game& game, const std::string& id)
{
    return game.dyn_obj(id);
}

} // namespace

const DynamicObjData& DynamicObj::dyn_data() const
{
    static const DynamicObjData fallback;
    const std::shared_ptr<const ObjData> data = obj_data();
    // A missing record is replaced without a report; only one of the wrong kind trips the check
    // below.
    if (!data)
        return fallback;
    const auto* dynamic = dynamic_cast<const DynamicObjData*>(data.get());
    if (!dynamic) {
        expect_failed("dynamic_cast<const DynamicObjData*>(&data)");
        return fallback;
    }
    return *dynamic;  // the catalogue keeps its records
}

void DynamicObj::set_states(std::vector<DynObjStateInfo> states)
{
    // current_state() indexes the list unchecked, so an empty list is reported and replaced by one
    // default state.
    if (!VANTR_EXPECT(!states.empty()))
        states.emplace_back();
    m_states = std::move(states);
    // A shorter list can leave the index past its end: index 2 with two new states goes back to 0,
    // while index 1 stays.
    if (std::size_t(m_state.index) >= m_states.size())
        m_state.index = 0;
    m_position = current_state().position;
}

// Giving a key is also what locks the object; the flag stays until unlock().
void DynamicObj::set_key(std::string name)
{
    m_key_name = std::move(name);
    m_state.locked = true;
}

void DynamicObj::set_mini_game(std::string type, std::string id)
{
    m_mini_game_type = std::move(type);
    m_mini_game_id = std::move(id);
    m_state.locked = true;
}

std::vector<PlacePosition> DynamicObj::positions() const
{
    std::vector<PlacePosition> all;
    all.reserve(m_states.size());
    for (const DynObjStateInfo& state : m_states)
        all.push_back(state.position);
    return all;
}

std::string DynamicObj::type_presentation_name() const
{
    return current_state().presentation;
}

bool DynamicObj::is_final() const
{
    // With three states only index 2 can be final. In edit mode no state is, so next_state() can
    // wrap round even for a non-cyclic object.
    if (!m_game || m_game->edit_mode() != 0 || std::size_t(m_state.index) + 1 != m_states.size())
        return false;
    return !dyn_data().states_cyclic;
}

bool DynamicObj::has_live_rider() const
{
    return !m_game->materials_of(m_id).empty();
}

// The base class's answer is returned unless this click starts the mini-game, spends the key or
// activates the object.
bool DynamicObj::click()
{
    const bool handled = MaterialObj::click();
    if (!m_state.enable)
        return handled;
    if (dyn_data().change_state_only_if_no_child && has_live_rider())
        return handled;
    if (m_state.locked) {
        // The mini-game goes first: with both set, the inventory is not asked for the key.
        if (has_mini_game()) {
            run_mini_game();
            return true;
        }
        if (m_game->inventory().remove(m_key_name)) {
            unlock();
            return true;
        }
        return handled;
    }
    // A click does not advance a state shown in the separate window; leaving it is up to a caller
    // of activate() or next_state().
    if (current_state().separate_window)
        return handled;
    activate();
    return true;
}

// Looks the object up by address. Callbacks hold the weak result, so a pending effect does not
// keep a removed object alive.
std::weak_ptr<DynamicObj> DynamicObj::self_in_game() const
{
    return std::dynamic_pointer_cast<DynamicObj>(m_game->find(this));
}

void DynamicObj::run_mini_game()
{
    auto payload = std::make_shared<GameActionRunMiniGame>();
    payload->type = m_mini_game_type;
    payload->id = m_mini_game_id;
    // A mini-game that ends after the level was cleared finds no object.
    payload->on_complete = [self = self_in_game()](bool won) {
        // A lost game changes nothing here: the object stays locked, and another click can start
        // the mini-game again.
        if (const std::shared_ptr<DynamicObj> obj = self.lock(); obj && won)
            obj->unlock();
    };
    m_game->post_action(7, payload);
}

void DynamicObj::activate()
{
    if (is_final())
        return;
    if (!VANTR_EXPECT(m_state.enable))
        return;
    // Without curves there is nothing to wait for, so the step is done within this call.
    if (current_state().movement.is_empty()) {
        next_state();
        return;
    }
    m_state.mode = 2;
    m_interpolators_manager.set_curves(current_state().movement);
    // Stops clicks and a second activate() from restarting the movement; next_state() sets the
    // flag anew on arrival.
    m_state.enable = false;
}

void DynamicObj::next_state()
{
    if (is_final())
        return;
    // The window has to be released while the index still names the old state; the new state may
    // claim it again below.
    if (current_state().separate_window) {
        m_game->release_dyn_obj_in_separate_window(this);
        if (m_shape)
            m_shape->refresh();
    }
    // Wraps to the start: index 2 of three gives 0. A final state has already returned above.
    m_state.index = int((std::size_t(m_state.index) + 1) % m_states.size());
    m_state.mode = 0;
    // is_final() judges the new index here, so arriving at the last state of a non-cyclic object
    // in play leaves it disabled.
    m_state.enable = !is_final();
    m_position = current_state().position;
    const std::weak_ptr<DynamicObj> self = held_by_game(*m_game, m_id);
    if (current_state().separate_window)
        m_game->set_dyn_obj_in_separate_window(self);
    auto payload = std::make_shared<GameActionData_DynObj>();
    payload->obj = self;
    m_game->post_action(12, payload);
    if (m_game->tasks_list())
        m_game->tasks_list()->on_dyn_obj_changed(*this);
}

void DynamicObj::unlock()
{
    m_state.locked = false;
    // No clicks while the effect runs; unlock_completed() enables the object again.
    m_state.enable = false;
    auto payload = std::make_shared<GameActionDynObjUnlock>();
    payload->obj = this;
    // The effect may end after the level was cleared: then it finds no object.
    payload->on_complete = [self = self_in_game()] {
        if (const std::shared_ptr<DynamicObj> obj = self.lock())
            obj->unlock_completed();
    };
    m_game->post_action(11, payload);
    if (!payload->accepted)
        m_unlock_pending = true;
}

// Sets flags only and needs no game, which is why read() can call it as well.
void DynamicObj::unlock_completed()
{
    m_state.enable = true;
    m_activate_pending = true;
    m_unlock_pending = false;
}

// Posts only on the change from disabled to enabled. The other methods write the flag directly and
// so post nothing from here.
void DynamicObj::set_enable(bool enable)
{
    if (m_state.enable == enable)
        return;
    m_state.enable = enable;
    if (!enable)
        return;
    auto payload = std::make_shared<GameActionData_DynObj>();
    payload->obj = self_in_game();
    m_game->post_action(14, payload);
}

void DynamicObj::update(float dt)
{
    MaterialObj::update(dt);
    // Handled before the curves, so an object that has just been unlocked starts moving in this
    // same update.
    if (m_activate_pending) {
        m_activate_pending = false;
        activate();
    }
    if (m_state.mode == 2)
        follow_curves(dt);
    if (m_state.enable && !current_state().separate_window)
        request_hover_cursor();
}

void DynamicObj::follow_curves(float dt)
{
    // Tested before advancing, so the pose of the last step stands until the next update, which
    // then changes the state.
    if (m_interpolators_manager.finished()) {
        next_state();
        return;
    }
    m_interpolators_manager.update(dt);
    // Position, angle and alpha are applied separately: a movement without angles leaves the
    // rotation as it was.
    if (!m_interpolators_manager.has_no_positions())
        m_position.set_position(m_interpolators_manager.position());
    if (!m_interpolators_manager.has_no_angles())
        m_position.image_quad().set_rotation(m_interpolators_manager.angle());
    if (!m_interpolators_manager.has_no_alphas())
        m_position.image_quad().alpha = m_interpolators_manager.alpha();
}

// From the last state this looks at the first one; with a single state it looks at that state
// itself.
bool DynamicObj::following_state_in_window() const
{
    return m_states[(std::size_t(m_state.index) + 1) % m_states.size()].separate_window;
}

void DynamicObj::request_hover_cursor()
{
    if (!m_game || !m_game->accessible(this) || !topmost_under_cursor())
        return;
    // The lock outranks the rest. Otherwise the cursor shows where a click leads: into the
    // separate window or simply on.
    if (m_state.locked)
        m_game->set_cursor_kind(open_locked);
    else
        m_game->set_cursor_kind(following_state_in_window() ? magnify : open);
}

void DynamicObj::on_added()
{
    MaterialObj::on_added();
    m_position = current_state().position;
}

void DynamicObj::write(io::OStream& stream) const
{
    MaterialObj::write(stream);
    stream.write_pod1(std::uint8_t{0});
    io::write_string(stream, m_id);
    write_states(stream, m_states);
    // A second version byte, for the run-time part; the one above covers the id and the states.
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod4(std::int32_t(m_state.mode)).write_pod4(std::int32_t(m_state.index));
    stream.write_pod1(m_state.enable).write_pod1(m_state.locked);
    io::write_string(stream, m_key_name);
    io::write_string(stream, m_mini_game_type);
    io::write_string(stream, m_mini_game_id);
    m_interpolators_manager.write(stream);
    stream.write_pod1(m_activate_pending).write_pod1(m_unlock_pending);
}

void DynamicObj::read(io::IStream& stream)
{
    MaterialObj::read(stream);
    std::uint8_t version = 0;
    stream.read_pod1(version);
    io::read_string(stream, m_id);
    read_states(stream, m_states);
    stream.read_pod1(version);
    stream.read_pod4(m_state.mode).read_pod4(m_state.index);
    stream.read_pod1(m_state.enable).read_pod1(m_state.locked);
    io::read_string(stream, m_key_name);
    io::read_string(stream, m_mini_game_type);
    io::read_string(stream, m_mini_game_id);
    m_interpolators_manager.read(stream);
    stream.read_pod1(m_activate_pending).read_pod1(m_unlock_pending);
    // current_state() relies on an index inside a non-empty list, so a bad save ends with one
    // default state at index 0.
    if (m_states.empty() || m_state.index < 0 || std::size_t(m_state.index) >= m_states.size()) {
        // An earlier failure keeps its own error text.
        if (stream)
            stream.setstate(io::Stream::failbit,
                            TextualErrorInfo("A dynamic object's state index is outside its states."));
        m_states.assign(1, DynObjStateInfo{});
        m_state.index = 0;
        return;
    }
    if (m_unlock_pending)
        unlock_completed();  // the unlock effect was cut short by the save
}

} // namespace vantr::game::logic
