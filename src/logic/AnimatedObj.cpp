/*
 * Runs a clickable object through a ring of states. A click posts the current state's animation
 * and notes when it ends; update() watches the game's play time and, once that moment has come,
 * finishes the animation, creates the state's new object if it has one and moves to the next
 * state. The list of created objects runs parallel to the list of states, one entry per state, and
 * both the creation step and the idle test rely on that match. The name shown is empty during play
 * and is set again from the state that follows.
 */
#include "logic/AnimatedObj.h"

#include "logic/CursorType.h"
#include "logic/Game.h"
#include "logic/GameActionAnimation.h"
#include "logic/ListCount.h"
#include "logic/ObjCreation.h"
#include "logic/ObjCreationData.h"
#include "vantr/Factory.h"
#include "vantr/StreamHandles.h"
#include "vantr/TextualErrorInfo.h"

namespace vantr::game::logic {

namespace {
const Factory<AnimatedObj> g_factory("vantr::game::logic::AnimatedObj");
// An object reference and a count at least.
constexpr std::size_t kMinCreatedSize = 8;
}

void AnimatedObj::init(const AnimatedObjData::StatesList& states_list)
{
    m_states = states_list;
    // One empty record per state, so a state's index also finds what it created.
    m_created.assign(m_states.states.size(), Created{});
}

const AnimatedObjData::State* AnimatedObj::current_state() const
{
    const int current = m_states.current;
    // The sign is tested before the cast, since a negative index such as the default -1 would turn
    // into a huge unsigned value.
    if (current < 0 || std::size_t(current) >= m_states.states.size())
        return nullptr;
    return &m_states.states[std::size_t(current)];
}

bool AnimatedObj::can_activate() const
{
    const AnimatedObjData::State* state = current_state();
    if (!state)
        return false;
    if (m_limitation == disable_parent) {
        const std::size_t current = std::size_t(m_states.current);
        // The state before the first is the last one: with 3 states, current 0 looks at 2 and
        // current 2 looks at 1. With a single state it looks at itself. A record that never held
        // an object counts as expired and does not block.
        const std::size_t previous = (current == 0 ? m_states.states.size() : current) - 1;
        if (previous < m_created.size() && !m_created[previous].obj.expired())
            return false;
    }
    return !state->animation.empty();
}

bool AnimatedObj::click()
{
    // The base class handles the click first, and its answer stands when there is no animation to
    // play.
    const bool handled = MaterialObj::click();
    if (!can_activate())
        return handled;
    // can_activate() has already ruled out a null state, so the pointer can be dereferenced here.
    const AnimatedObjData::State& state = *current_state();
    m_presentation_name.clear();
    auto payload = std::make_shared<GameActionAnimation>();
    payload->presentation = state.animation;
    payload->position = m_position;
    payload->play_time = state.animation_time;
    m_game->post_action(3, payload);
    m_playing = true;
    // The end is a moment on the game's clock, not a length: a click at 10.0 with an animation of
    // 1.5 ends at 11.5.
    m_play_end = m_game->play_time() + state.animation_time;
    return true;
}

void AnimatedObj::update(float dt)
{
    MaterialObj::update(dt);
    // Everything below asks the game for its time or sets its cursor, so an object without a game
    // stops after the base update.
    if (!m_game)
        return;
    if (m_playing && m_game->play_time() >= m_play_end)
        finish_animation();
    if (can_activate() && topmost_under_cursor())
        m_game->set_cursor_kind(open);
}

void AnimatedObj::finish_animation()
{
    m_playing = false;
    const AnimatedObjData::State* state = current_state();
    if (!state)
        return;
    // Taken before the index moves on, because the new object belongs to the state that has just
    // played.
    Created& created = m_created.at(std::size_t(m_states.current));
    // The count is never lowered here, so when the ring comes round again the state plays its
    // animation but creates nothing more, even if its object is gone.
    if (!state->obj_new_name.empty() && created.count == 0)
        create_new_obj(*state, created);
    m_states.current = m_states.next_state();
    // The list holds at least the state just played and next_state() wraps at its end, so there is
    // a current state to read.
    m_presentation_name = current_state()->presentation;
}

void AnimatedObj::create_new_obj(const AnimatedObjData::State& state, Created& created)
{
    PlacePosition position = m_position;
    // The new object is placed one level above this one and shifted by the state's delta from this
    // object's position.
    position.set_level(position.level() + 1);
    position.set_position(position.position() + state.obj_new_position_delta);
    const ObjCreationData data(state.obj_new_name, m_shadow_name, m_shadow_offset, {position}, "", false, -1);
    // Counted even when the catalogue lacks the object: a state tries once.
    created.obj = create_material_obj(*m_game, data);
    ++created.count;
    // The limitation is kept on the object, not per state, so the latest creation decides whether
    // can_activate() looks at the previous state's object.
    m_limitation = state.obj_new_limitation;
}

void AnimatedObj::on_added()
{
    MaterialObj::on_added();
    if (const AnimatedObjData::State* state = current_state())
        m_presentation_name = state->presentation;
}

void AnimatedObj::write(io::OStream& stream) const
{
    MaterialObj::write(stream);
    stream.write_pod1(std::uint8_t{0});
    io::write_string(stream, m_presentation_name);
    m_states.write(stream);
    write_list(stream, m_created, [](io::OStream& out, const Created& created) {
        io::write_handle(out, created.obj);
        out.write_pod4(std::int32_t(created.count));
    });
    stream.write_pod1(m_playing);
    stream.write_pod4(m_play_end);
    stream.write_pod4(std::int32_t(m_limitation));
}

void AnimatedObj::read(io::IStream& stream)
{
    MaterialObj::read(stream);
    std::uint8_t version = 0;
    stream.read_pod1(version);
    io::read_string(stream, m_presentation_name);
    m_states.read(stream);
    read_list(stream, m_created, kMinCreatedSize, [](io::IStream& in, Created& created) {
        io::read_handle(in, created.obj);
        in.read_pod4(created.count);
    });
    stream.read_pod1(m_playing);
    stream.read_pod4(m_play_end);
    stream.read_pod4(m_limitation);
    // A list that does not fit its states would index outside them.
    if (m_created.size() != m_states.states.size() ||
        (!m_states.states.empty() && (m_states.current < 0 || std::size_t(m_states.current) >= m_states.states.size())))
        stream.setstate(io::Stream::failbit, TextualErrorInfo("An animated object's states do not fit its list."));
}

} // namespace vantr::game::logic
