#pragma once

#include "minigames/walk/WalkEnemyPath.h"
#include "minigames/walk/WalkPerson.h"

#include <memory>

namespace vantr::walk {

class PersonAction;

// An enemy patrolling its own copy of a path: at each point it makes the
// point's turns, then walks to the next point; an open path is walked back
// and forth, a circular one in a loop. A hero within the turn radius makes
// it put its step aside and keep facing the hero; it takes the step up
// again once the hero is gone.
class WalkEnemy : public WalkPerson
{
public:
    // Stands on the path's first point facing its second.
    explicit WalkEnemy(const WalkEnemyPath& path);
    ~WalkEnemy() override;

    void update(float seconds) override;
    void reset() override;
    std::shared_ptr<Vorn::MemoryImage> image() const override;

    // The next patrol step (none for a path that gives no more).
    std::shared_ptr<PersonAction> next_action();
    int next_point_index(int index);

    const WalkEnemyPath& path() const { return m_path; }
    const std::shared_ptr<PersonAction>& action() const { return m_action; }
    const std::shared_ptr<PersonAction>& action_prev() const { return m_action_prev; }
    int point_index() const { return m_point_index; }
    int rotation_index() const { return m_rotation_index; }

private:
    void face_hero();

    WalkEnemyPath m_path;
    std::shared_ptr<PersonAction> m_action;
    std::shared_ptr<PersonAction> m_action_prev;
    bool m_action_from_path = false;
    int m_direction = 1;
    int m_point_index = -1;
    int m_rotation_index = -1;
};

} // namespace vantr::walk
