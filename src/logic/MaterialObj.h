#pragma once

#include "logic/GamePacketClient.h"
#include "logic/Obj.h"
#include "logic/ObjCreationData.h"
#include "logic/ObjData.h"
#include "logic/PlacePosition.h"
#include "vantr/Box2.h"

#include <memory>
#include <string>
#include <vector>

namespace vantr::game::logic {

class DynamicObj;
struct PresentationData;
class Shape;

// A visible, clickable object of the scene: a catalogue object placed on a
// window and plane, with its hit-test shape, an optional light source, the
// catalogue's reactions of its current state, and possibly riding on a
// dynamic object whose state decides where it stands.
class MaterialObj : public Obj
{
public:
    MaterialObj() = default;
    // Copies every field but the subscriptions: a copy connects when it is
    // attached to a game.
    MaterialObj(const MaterialObj& other);

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    bool click() override;
    void update(float dt) override;
    void on_added() override;
    void connect_actions() override;

    // Where the object stands in each of its states.
    virtual std::vector<PlacePosition> positions() const = 0;
    // The presentation its kind shows now.
    virtual std::string type_presentation_name() const = 0;

    // The catalogue record of the object's name; empty when the level has
    // no catalogue or the catalogue has no such record.
    std::shared_ptr<const ObjData> obj_data() const;
    // The presentation shown now: whichever of the state's and the kind's
    // names changed last.
    std::string presentation_curr_name() const;
    // The catalogue's presentation of presentation_curr_name(); empty when
    // the catalogue has none.
    std::shared_ptr<const PresentationData> presentation_curr() const;

    bool has_reaction(int event) const;
    void run_reactions(int event);

    // The shape's bounds made relative to the object's window, in the
    // coordinates of its plane; the zero rectangle without shape, window or
    // plane.
    math::Box2<float> bounds_in_plane() const;

    const std::string& name() const { return m_name; }
    void set_name(std::string name) { m_name = std::move(name); }
    const std::string& shadow_name() const { return m_shadow_name; }
    const math::Vector2<float>& shadow_offset() const { return m_shadow_offset; }
    void set_shadow(std::string name, const math::Vector2<float>& offset);
    bool light_on() const { return m_light_on; }
    void set_light_on(bool on) { m_light_on = on; }
    const std::weak_ptr<DynamicObj>& parent() const { return m_parent; }
    void set_parent(std::weak_ptr<DynamicObj> parent, std::vector<PlacePosition> positions);
    const std::vector<PlacePosition>& parent_positions() const { return m_parent_positions; }
    const ObjCreationData& obj_creation_data() const { return m_obj_creation_data; }
    void set_obj_creation_data(const ObjCreationData& data) { m_obj_creation_data = data; }
    const PlacePosition& position() const { return m_position; }
    PlacePosition& position() { return m_position; }
    void set_position(const PlacePosition& position) { m_position = position; }
    const std::shared_ptr<Shape>& shape() const { return m_shape; }
    int state_index() const { return m_state_index; }
    void set_state_index(int index) { m_state_index = index; }
    // Whether its parent is alive and has the id.
    bool rides_on(const std::string& parent_id) const;

protected:
    // The current state's record; an empty one when the index is outside
    // the catalogue's table.
    const ObjData::StateData& current_state_record() const;
    // Whether the object is the first live one under the cursor.
    bool topmost_under_cursor() const;
    // The positions of its creation data; its current position when that
    // has none.
    std::vector<PlacePosition> placed_positions() const;

    GamePacketClient m_packet_client;
    std::string m_name;
    std::string m_shadow_name;
    math::Vector2<float> m_shadow_offset;
    PlacePosition m_position;
    bool m_light_on = false;
    std::weak_ptr<DynamicObj> m_parent;
    std::vector<PlacePosition> m_parent_positions;
    std::shared_ptr<Shape> m_shape;
    ObjCreationData m_obj_creation_data;
    int m_state_index = 0;
    mutable std::string m_presentation_curr;
    mutable std::string m_presentation_of_type;
    mutable std::string m_presentation_of_state;

private:
    void switch_light(const PresentationData& presentation, bool& handled);
    void request_light_cursor(const PresentationData& presentation);
    void run_action(const ObjReaction& reaction);
    void on_animation_played(GameAction& action);
    void on_take(GameAction& action);
};

} // namespace vantr::game::logic
