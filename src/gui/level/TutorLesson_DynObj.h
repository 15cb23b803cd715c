#pragma once

#include "gui/level/TutorObjLesson.h"

namespace vantr::game::logic {
class DynamicObj;
}

namespace vantr::game {

// An object of the scene that changes when clicked: the lesson points at
// the last one that became available, and is learned by the first change.
class TutorLesson_DynObj : public TutorObjLesson
{
public:
    TutorLesson_DynObj();

    void on_attached() override;
    void make_tooltips(Tooltips& tooltips) override;
    void show(Tooltips& tooltips);

private:
    std::weak_ptr<logic::DynamicObj> m_target;
    math::Point2<int> m_pointer_point;
    float m_reminder_time = 0.0f;
};

} // namespace vantr::game
