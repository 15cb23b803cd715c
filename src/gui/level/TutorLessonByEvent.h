#pragma once

#include "gui/level/TutorLesson.h"

#include <string>

namespace vantr::game {

// A lesson told when a game action first happens, in the skin's text.
class TutorLessonByEvent : public TutorLesson
{
public:
    TutorLessonByEvent(int id, int action, std::string text_key);

    void on_attached() override;
    void make_tooltips(Tooltips& tooltips) override;
    void show(Tooltips& tooltips);

private:
    int m_action;
    std::string m_text_key;
    bool m_event_seen = false;
};

} // namespace vantr::game
