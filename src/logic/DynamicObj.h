#pragma once

#include "logic/DynObjStateInfo.h"
#include "logic/InterpolatorsManager.h"
#include "logic/MaterialObj.h"

#include <string>
#include <vector>

namespace vantr::game::logic {

struct DynamicObjData;

// A scene object that goes through a cycle of states when the player works
// it: a drawer that opens, a box that needs a key, a safe behind a
// mini-game, a cupboard opened in the separate window. A state change may
// be animated by the state's curves; objects riding on it follow its state.
class DynamicObj : public MaterialObj
{
public:
    // `mode`: 0 idle, 2 moving along the current state's curves.
    struct StateInfo
    {
        int mode = 0;
        int index = 0;
        bool enable = true;
        bool locked = false;
    };

    DynamicObj() = default;
    DynamicObj(const DynamicObj& other) = default;

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    bool click() override;
    void update(float dt) override;
    void on_added() override;
    std::vector<PlacePosition> positions() const override;
    std::string type_presentation_name() const override;

    // Starts leaving the current state.
    void activate();
    // Steps to the following state at once.
    void next_state();
    void set_enable(bool enable);
    void unlock();
    // Whether nothing moves any more: the last state of a non-cyclic object
    // while playing.
    bool is_final() const;

    const DynObjStateInfo& current_state() const { return m_states[std::size_t(m_state.index)]; }
    const StateInfo& state() const { return m_state; }
    const std::vector<DynObjStateInfo>& states() const { return m_states; }
    // The catalogue record; a shared default one when the record is missing
    // or of another kind.
    const DynamicObjData& dyn_data() const;

    const std::string& id() const { return m_id; }
    void set_id(std::string id) { m_id = std::move(id); }
    // At least one state; moves the object to the current state's position.
    void set_states(std::vector<DynObjStateInfo> states);
    void set_key(std::string name);
    void set_mini_game(std::string type, std::string id);
    const std::string& key_name() const { return m_key_name; }

private:
    bool has_mini_game() const { return !m_mini_game_type.empty() && !m_mini_game_id.empty(); }
    bool has_live_rider() const;
    bool following_state_in_window() const;
    void follow_curves(float dt);
    void request_hover_cursor();
    void run_mini_game();
    // The game's shared pointer to this object, as a weak one.
    std::weak_ptr<DynamicObj> self_in_game() const;
    // The unlock effect is over: open by itself at the next update.
    void unlock_completed();

    std::string m_id;
    std::vector<DynObjStateInfo> m_states{DynObjStateInfo{}};
    StateInfo m_state;
    std::string m_key_name;
    std::string m_mini_game_type;
    std::string m_mini_game_id;
    InterpolatorsManager m_interpolators_manager;
    bool m_activate_pending = false;
    bool m_unlock_pending = false;
};

} // namespace vantr::game::logic
