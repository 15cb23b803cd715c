#pragma once

namespace vantr::game::gui {

// The tutor of a level as its hosts see it: stepped once per tick while
// the level runs, asked whether a bad click counts, and told by its lesson
// screen when the player has closed the lesson's tooltips.
class Tutor
{
public:
    virtual ~Tutor() = default;

    virtual void update() = 0;
    // False while the bad-clicks lesson holds a bad click back.
    virtual bool click_counts() const = 0;
    // Seconds of the host's play.
    virtual float clock() const = 0;
    // Whether a lesson's screen is up.
    virtual void set_showing(bool showing) = 0;
    virtual void set_last_lesson_time(float seconds) = 0;
    // Lowers the pause the lesson raised on its host.
    virtual void resume_host() = 0;
};

} // namespace vantr::game::gui
