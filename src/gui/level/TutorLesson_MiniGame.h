#pragma once

#include "gui/level/TutorLesson.h"

#include <string>

namespace vantr::game {

// How to play one kind of mini-game, shown in that kind only: learned by
// the game's completion or its success events, put off by its other events.
class TutorLesson_MiniGame : public TutorLesson
{
public:
    // 6 gears, 7 falling lines, 8 jigsaw, 9 pipes.
    explicit TutorLesson_MiniGame(int id);

    void on_attached() override;
    void make_tooltips(Tooltips& tooltips) override;
    void show(Tooltips& tooltips);

private:
    std::string m_game_type;
    float m_reminder_time = 0.0f;

    bool hosts_my_game() const;
    void learn_in_my_game();
    void remind();
};

} // namespace vantr::game
