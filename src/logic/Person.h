#pragma once

#include "logic/AcceleratedMover.h"
#include "logic/Obj.h"
#include "logic/PersonInfo.h"
#include "vantr/Point2.h"

#include <memory>
#include <string>

namespace vantr::game::logic {

class TasksList;

// A character of the level: walks in from the left edge, speaks, hands the
// player a task list of its own, walks out, and once that list is done comes
// back for a closing line before the level's own list returns.
class Person : public Obj
{
public:
    static constexpr int kEntering = 0;
    static constexpr int kStanding = 1;
    static constexpr int kLeaving = 2;
    static constexpr int kOutside = 3;

    Person() = default;  // for reading
    explicit Person(const PersonInfo& info);
    Person(const Person& other) = default;

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;
    void update(float dt) override;
    // The mission's hold is not saved: a person restored with the player's
    // task list holds it again.
    void on_restored() override;

    // The click on the speech button: hands the list over, or finishes when
    // the person's list is done; then the person leaves.
    void proceed();

    // The skin text key of the closing line.
    std::string complete_task_key() const;

    int state() const { return m_state; }
    const math::Point2<float>& position() const { return m_position; }
    const PersonInfo& info() const { return m_info; }
    bool has_saved_tasks_list() const { return m_saved_tasks_list != nullptr; }
    const std::string& saved_title_key() const { return m_saved_title_key; }

private:
    void enter();
    void leave();
    void hand_over();
    void finish();
    void walk(float dt, const math::Point2<int>& from, const math::Point2<int>& to, int next_state);

    int m_state = kEntering;
    PersonInfo m_info;
    math::Point2<float> m_position;
    math::Point2<int> m_outside;
    math::Point2<int> m_inside;
    AcceleratedMover m_mover;
    std::shared_ptr<TasksList> m_saved_tasks_list;
    std::string m_saved_title_key;
};

} // namespace vantr::game::logic
