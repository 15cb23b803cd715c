#pragma once

#include "gui/level/TutorLesson.h"

namespace vantr::game {

// The first ghost that has fully come into view.
class TutorLesson_Ghost : public TutorLesson
{
public:
    TutorLesson_Ghost();

    bool is_ready() override { return true; }
    void on_attached() override;
    void make_tooltips(Tooltips& tooltips) override;

private:
    bool m_ghost_seen = false;
};

} // namespace vantr::game
