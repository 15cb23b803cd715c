#pragma once

#include "gui/level/TutorPanelLesson.h"

namespace vantr::game {

// The panel's tip button: first shown a while after the level's objects
// exist, put off whenever an object is taken or a tip used, and given up
// for good once a player has seen it a few times.
class TutorLesson_Tip : public TutorPanelLesson
{
public:
    TutorLesson_Tip();

    void on_attached() override;
    void make_tooltips(Tooltips& tooltips) override;
    std::wstring text() override;
    std::shared_ptr<math::Point2<int>> pointer_point() override;
    // The region is the button's own normal look where it stands.
    void show(Tooltips& tooltips) override;

private:
    float m_next_time = 0.0f;
};

} // namespace vantr::game
