/*
 * Implements an object placed in the level: its state, presentation, light, saved form and
 * reactions to events. The state index selects a record of the catalogue, which supplies both the
 * reactions and the state's presentation name. Clicks, the cursor test in update and the two
 * subscribed packets all lead to run_reactions, which hands the matching entries to run_action.
 * on_added fetches the shape and connect_actions subscribes; write stores neither result, so a
 * newly read object needs both calls.
 */
#include "logic/MaterialObj.h"

#include "logic/CursorType.h"
#include "logic/DynamicObj.h"
#include "logic/Game.h"
#include "logic/GameActionCreateTooltip.h"
#include "logic/GameActionData_GamePacketSender.h"
#include "logic/GameActionData_Value.h"
#include "logic/GameActionLightSourceChange.h"
#include "logic/GameActionTakeObj.h"
#include "logic/ListCount.h"
#include "logic/ObjActionData_CursorType.h"
#include "logic/ObjActionId.h"
#include "logic/ObjActionSetState.h"
#include "logic/ObjActionTooltip.h"
#include "logic/ObjEventId.h"
#include "logic/ObjsDataManager.h"
#include "logic/Shape.h"
#include "vantr/Expect.h"
#include "vantr/StreamHandles.h"

namespace vantr::game::logic {

namespace {
// The least number of bytes read_list assumes for a position: a count of 3 is refused, before
// memory is reserved, unless the stream holds 510 bytes.
constexpr std::size_t kMinPositionSize = 170;
}

// m_packet_client is left out on purpose of ownership: its handlers capture the `this` of the
// object that subscribed, so a copy has to subscribe for itself through connect_actions.
MaterialObj::MaterialObj(const MaterialObj& other)
    : Obj(other), m_name(other.m_name), m_shadow_name(other.m_shadow_name), m_shadow_offset(other.m_shadow_offset),
      m_position(other.m_position), m_light_on(other.m_light_on), m_parent(other.m_parent),
      m_parent_positions(other.m_parent_positions), m_shape(other.m_shape),
      m_obj_creation_data(other.m_obj_creation_data), m_state_index(other.m_state_index),
      m_presentation_curr(other.m_presentation_curr), m_presentation_of_type(other.m_presentation_of_type),
      m_presentation_of_state(other.m_presentation_of_state)
{
}

void MaterialObj::set_shadow(std::string name, const math::Vector2<float>& offset)
{
    m_shadow_name = std::move(name);
    m_shadow_offset = offset;
}

void MaterialObj::set_parent(std::weak_ptr<DynamicObj> parent, std::vector<PlacePosition> positions)
{
    m_parent = std::move(parent);
    m_parent_positions = std::move(positions);
}

bool MaterialObj::rides_on(const std::string& parent_id) const
{
    const std::shared_ptr<DynamicObj> parent = m_parent.lock();
    return parent && parent->id() == parent_id;
}

std::shared_ptr<const ObjData> MaterialObj::obj_data() const
{
    if (!m_game || !m_game->objs_data_manager() || !m_game->objs_data_manager()->exist(m_name))
        return {};
    return m_game->objs_data_manager()->obj_data(m_name);
}

const ObjData::StateData& MaterialObj::current_state_record() const
{
    // Returned for a missing record, so callers can walk the reactions or read the name unchecked.
    // It is static because a reference to it leaves the method.
    static const ObjData::StateData empty;
    const std::shared_ptr<const ObjData> data = obj_data();
    if (!data || m_state_index < 0 || std::size_t(m_state_index) >= data->states.size())
        return empty;
    return data->states[std::size_t(m_state_index)];  // the catalogue keeps the record alive
}

std::string MaterialObj::presentation_curr_name() const
{
    // The name that changed last wins, and the type's wins when both change at once. With state
    // name "a" and type name "t" the first call gives "t"; moving to a state named "b" then gives
    // "b", since "t" has not changed. A change to an empty name counts as well.
    const std::string& of_state = current_state_record().presentation_name;
    if (of_state != m_presentation_of_state) {
        m_presentation_of_state = of_state;
        m_presentation_curr = of_state;
    }
    const std::string of_type = type_presentation_name();
    if (of_type != m_presentation_of_type) {
        m_presentation_of_type = of_type;
        m_presentation_curr = of_type;
    }
    return m_presentation_curr;
}

std::shared_ptr<const PresentationData> MaterialObj::presentation_curr() const
{
    if (!m_game || !m_game->objs_data_manager())
        return {};
    const ObjsDataManager& catalogue = *m_game->objs_data_manager();
    const std::string name = presentation_curr_name();
    return catalogue.presentation_exists(name) ? catalogue.presentation_data(name) : nullptr;
}

bool MaterialObj::has_reaction(int event) const
{
    for (const ObjReaction& reaction : current_state_record().reactions)
        if (reaction.event == event)
            return true;
    return false;
}

void MaterialObj::run_reactions(int event)
{
    // The record stays alive while its list is walked, even when a reaction
    // moves this object to another state.
    const std::shared_ptr<const ObjData> data = obj_data();
    // obj_data is empty without m_game, so past this point run_action can use m_game unchecked.
    if (!data || m_state_index < 0 || std::size_t(m_state_index) >= data->states.size())
        return;
    // The list is that of the state the event found: after a set_state reaction the rest of it
    // still runs, and the new state's reactions wait for a later event.
    for (const ObjReaction& reaction : data->states[std::size_t(m_state_index)].reactions)
        if (reaction.event == event)
            run_action(reaction);
}

void MaterialObj::run_action(const ObjReaction& reaction)
{
    switch (reaction.action) {
    case set_state: {
        const auto* data = dynamic_cast<const ObjActionSetState*>(reaction.action_data.get());
        if (!VANTR_EXPECT(data))
            return;
        // An empty name means this object; a name that is not found changes nothing. The index is
        // stored unchecked, because it is compared with the number of states wherever a record is
        // looked up.
        if (data->obj_name.empty()) {
            m_state_index = data->state_index;
        } else if (const std::shared_ptr<MaterialObj> named = m_game->find_material_obj_by_name(data->obj_name)) {
            named->m_state_index = data->state_index;
        }
        return;
    }
    case set_cursor_type:
        if (const auto* data = dynamic_cast<const ObjActionData_CursorType*>(reaction.action_data.get()))
            m_game->set_cursor_kind(data->cursor_type);
        return;
    case tooltip:
        if (const auto* data = dynamic_cast<const ObjActionTooltip*>(reaction.action_data.get())) {
            auto payload = std::make_shared<GameActionCreateTooltip>();
            payload->skin = "menu/game/objs/tooltip";
            payload->text = data->lang_xml_path;
            payload->position = data->position;
            m_game->post_action(56, payload);
        }
        return;
    default:
        expect_failed("invalid action id");
    }
}

// The light is switched before the reactions run, and only a switched light makes the result true;
// reactions alone leave it false.
bool MaterialObj::click()
{
    bool handled = false;
    if (const std::shared_ptr<const PresentationData> presentation = presentation_curr();
        presentation && presentation->light_source)
        switch_light(*presentation, handled);
    run_reactions(ObjEventId::click);
    return handled;
}

void MaterialObj::switch_light(const PresentationData& presentation, bool& handled)
{
    const PresentationData::LightSource& light = *presentation.light_source;
    const bool old = m_light_on;
    // Without a key the inventory is not touched. With one, the light goes on only if
    // take_item_with_keys succeeds.
    if (!m_light_on)
        m_light_on = light.turn_on_obj_key.empty() || m_game->inventory().take_item_with_keys(light.turn_on_obj_key);
    else if (light.turn_off_available)
        m_light_on = false;
    if (m_light_on == old)
        return;
    auto payload = std::make_shared<GameActionLightSourceChange>();
    payload->obj = std::dynamic_pointer_cast<MaterialObj>(m_game->find(this));
    m_game->post_action(4, payload);
    handled = true;
}

void MaterialObj::update(float)
{
    // Done before the access check, so an object that is not accessible still follows its parent.
    if (const std::shared_ptr<DynamicObj> parent = m_parent.lock()) {
        const std::size_t index = std::size_t(parent->state().index);
        // With two positions, parent state 1 picks the second, and state 2 leaves m_position as it
        // was. A negative index turns huge in the cast and is skipped too.
        if (index < m_parent_positions.size())
            m_position = m_parent_positions[index];
    }
    if (!m_game || !m_game->accessible(this))
        return;
    if (has_reaction(ObjEventId::cursor_pointing) && topmost_under_cursor())
        run_reactions(ObjEventId::cursor_pointing);
    if (const std::shared_ptr<const PresentationData> presentation = presentation_curr();
        presentation && presentation->light_source && topmost_under_cursor())
        request_light_cursor(*presentation);
}

// Follows the conditions of switch_light, so the cursor announces only what a click can do:
// nothing is requested for a lit light that cannot be turned off, or for one whose key is not in
// the inventory. The inventory is only asked here; the click takes the item.
void MaterialObj::request_light_cursor(const PresentationData& presentation)
{
    const PresentationData::LightSource& light = *presentation.light_source;
    if (m_light_on) {
        if (light.turn_off_available)
            m_game->set_cursor_kind(turn_off);
    } else if (!light.turn_on_obj_key.empty()) {
        if (m_game->inventory().has_item_with_keys(light.turn_on_obj_key))
            m_game->set_cursor_kind(match);
    } else {
        m_game->set_cursor_kind(turn_on);
    }
}

bool MaterialObj::topmost_under_cursor() const
{
    return m_game && m_game->topmost_under_cursor(this);
}

std::vector<PlacePosition> MaterialObj::placed_positions() const
{
    // An object created without a list of positions stands at its current one, so the result is
    // never empty.
    if (m_obj_creation_data.positions.empty())
        return {m_position};
    return m_obj_creation_data.positions;
}

void MaterialObj::on_added()
{
    m_shape = m_game->obj_shape(this);
}

void MaterialObj::connect_actions()
{
    // A restored object is attached twice; it subscribes once.
    m_packet_client.disconnect_all();
    // The sender comes back inside `data` and is read as soon as post_action returns, so the
    // action has to be answered within that call.
    auto data = std::make_shared<GameActionData_GamePacketSender>();
    m_game->post_action(32, data);
    if (!VANTR_EXPECT(data->game_packet_sender))
        return;
    m_packet_client.set_sender(data->game_packet_sender);
    m_packet_client.connect(55, [this](GameAction& action) { on_animation_played(action); });
    m_packet_client.connect(9, [this](GameAction& action) { on_take(action); });
}

void MaterialObj::on_animation_played(GameAction& action)
{
    const auto data = action.data<GameActionData_Value<std::weak_ptr<MaterialObj>>>();
    if (!data) {
        expect_failed("game_action.data<GameActionData_Value<boost::weak_ptr<logic::MaterialObj> > >()");
        return;
    }
    if (data->value.lock().get() == this)
        run_reactions(ObjEventId::animation_has_played);
}

void MaterialObj::on_take(GameAction& action)
{
    const auto data = action.data<GameActionTakeObj>();
    if (!data) {
        expect_failed("game_action.data<GameActionTakeObj>()");
        return;
    }
    if (data->obj == this)
        run_reactions(ObjEventId::take);
}

math::Box2<float> MaterialObj::bounds_in_plane() const
{
    if (!m_shape || !m_game)
        return {};
    const int window = m_position.window_index();
    const Plane* plane = m_game->planes().plane(unsigned(m_position.plane_index()));
    if (window < 0 || std::size_t(window) >= m_game->windows().size() || !plane)
        return {};
    const math::Box2<float> bounds = m_shape->bounds();
    // Only the top left corner is converted; width and height stay those of the screen. Bounds
    // from (100, 50) to (140, 70) whose corner lands on (30, 10) give (30, 10) to (70, 30).
    const math::Point2<float> local = GameWindows::to_local(m_game->windows().window(std::size_t(window)),
                                                            {bounds.left, bounds.top});
    const math::Point2<float> at = plane->from_screen(local);
    return {at.x, at.y, at.x + bounds.lx(), at.y + bounds.ly()};
}

void MaterialObj::write(io::OStream& stream) const
{
    Obj::write(stream);
    // Version 1 marks a stream that carries the state index and the three presentation names at
    // its end. The fields must keep the same order here and in read.
    stream.write_pod1(std::uint8_t{1});
    io::write_string(stream, m_name);
    io::write_string(stream, m_shadow_name);
    stream.write_pod8(m_shadow_offset);
    m_position.write(stream);
    stream.write_pod1(m_light_on);
    io::write_handle(stream, m_parent);
    write_list(stream, m_parent_positions, [](io::OStream& out, const PlacePosition& p) { p.write(out); });
    m_obj_creation_data.write(stream);
    stream.write_pod4(std::int32_t(m_state_index));
    // All three names are needed to tell after loading which one changed last: without them, an
    // object showing its state's "b" over the type's "t" would come back with "t".
    io::write_string(stream, m_presentation_curr);
    io::write_string(stream, m_presentation_of_type);
    io::write_string(stream, m_presentation_of_state);
}

void MaterialObj::read(io::IStream& stream)
{
    Obj::read(stream);
    std::uint8_t version = 0;
    stream.read_pod1(version);
    io::read_string(stream, m_name);
    io::read_string(stream, m_shadow_name);
    stream.read_pod8(m_shadow_offset);
    m_position.read(stream);
    stream.read_pod1(m_light_on);
    io::read_handle(stream, m_parent);
    read_list(stream, m_parent_positions, kMinPositionSize, [](io::IStream& in, PlacePosition& p) { p.read(in); });
    m_obj_creation_data.read(stream);
    // Reset before the version check, since a version 0 stream ends here and would otherwise leave
    // the object's earlier values in place.
    m_state_index = 0;
    m_presentation_curr.clear();
    m_presentation_of_type.clear();
    m_presentation_of_state.clear();
    if (version < 1)
        return;
    stream.read_pod4(m_state_index);
    io::read_string(stream, m_presentation_curr);
    io::read_string(stream, m_presentation_of_type);
    io::read_string(stream, m_presentation_of_state);
}

} // namespace vantr::game::logic
