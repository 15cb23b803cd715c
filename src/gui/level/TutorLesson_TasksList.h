#pragma once

#include "gui/level/TutorPanelLesson.h"

namespace vantr::game {

// How to play the level's task list of one kind: shown once the list's
// first element has fully appeared, again a while after each close, and
// learned by the first object taken in that kind of list.
class TutorLesson_TasksList : public TutorPanelLesson
{
public:
    // The kind is id - 1: by title, pairs, differences, by image, by keys.
    explicit TutorLesson_TasksList(int id);

    void on_attached() override;
    void make_tooltips(Tooltips& tooltips) override;
    std::wstring text() override;
    std::shared_ptr<math::Point2<int>> pointer_point() override;

protected:
    void on_tooltip_made(gui::TutorTooltip& tooltip) override;

private:
    int m_type;
    float m_reminder_time = 0.0f;

    bool level_has_my_type() const;
};

} // namespace vantr::game
