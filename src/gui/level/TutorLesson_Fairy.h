#pragma once

#include "gui/level/TutorLesson.h"

namespace vantr::game::gui {
class FairyRenderer;
}

namespace vantr::game {

// The fairy that brings a tip: pointed at once it is wholly on the screen.
class TutorLesson_Fairy : public TutorLesson
{
public:
    TutorLesson_Fairy();

    bool is_ready() override { return true; }
    void on_attached() override;
    void make_tooltips(Tooltips& tooltips) override;
    // A plain tooltip instead when the fairy has gone.
    void show(Tooltips& tooltips);

private:
    std::weak_ptr<gui::FairyRenderer> m_fairy;
};

} // namespace vantr::game
