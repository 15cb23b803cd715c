#pragma once

#include "logic/AnimatedObjData.h"
#include "logic/MaterialObj.h"

namespace vantr::game::logic {

// A placed catalogue object that plays its states' animations: a click
// plays the current state's animation, and when it has played the state may
// leave a new object in the scene (once per level) before the object moves
// on to its next state. While an animation plays it shows no presentation.
class AnimatedObj : public MaterialObj
{
public:
    // What a state left in the scene: the object, and how many it made (0 or 1).
    struct Created
    {
        std::weak_ptr<MaterialObj> obj;
        int count = 0;
    };

    // The record's states and current index, with nothing created yet.
    void init(const AnimatedObjData::StatesList& states_list);

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    bool click() override;
    void update(float dt) override;
    void on_added() override;

    std::vector<PlacePosition> positions() const override { return placed_positions(); }
    std::string type_presentation_name() const override { return m_presentation_name; }

    // Whether a click would play an animation now: the current state has
    // one, and no object left by the previous state holds it idle.
    bool can_activate() const;
    const AnimatedObjData::StatesList& states_list() const { return m_states; }
    const std::vector<Created>& created() const { return m_created; }
    bool playing() const { return m_playing; }

private:
    // The current state; null when the index is outside the list.
    const AnimatedObjData::State* current_state() const;
    void finish_animation();
    void create_new_obj(const AnimatedObjData::State& state, Created& created);

    std::string m_presentation_name;
    AnimatedObjData::StatesList m_states;
    std::vector<Created> m_created;
    bool m_playing = false;
    float m_play_end = 0.0f;
    int m_limitation = none;
};

} // namespace vantr::game::logic
