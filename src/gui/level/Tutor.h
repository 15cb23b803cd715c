#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vantr::lumora {
class Control;
class MiniGameBase;
}

namespace vantr::screens {
class Screen;
}

namespace vantr::game {
class TutorLesson;
}

namespace vantr::game::core {
class CampaignPlayer;
class SingleSession;
}

namespace vantr::game::logic {
class Game;
}

namespace vantr::game::gui {

class GameDesktop;
class MiniGameScreen;
class SessionControllerBase;
class TrophyScreen;

// Teaches the player the game's mechanisms with short lessons while they
// play. A tutor belongs to one host (a running level, a mini-game or the
// trophy room), which steps it once per tick while it is in play; the first
// ready lesson with something to say gets its tooltips shown on a modal
// lesson screen that darkens all but what they point at, while the host is
// paused. What a player learned is kept in their campaign state, so a
// learned lesson never comes again, in any level.
class Tutor
{
public:
    using Lessons = std::vector<std::shared_ptr<TutorLesson>>;

    // The level's eighteen lessons.
    Tutor(SessionControllerBase* controller, GameDesktop* desktop);
    // The mini-games' lessons.
    Tutor(SessionControllerBase* controller, MiniGameScreen* mini_game_screen);
    // The trophy room's one lesson.
    Tutor(SessionControllerBase* controller, TrophyScreen* trophy_screen);
    // Each lesson leaves its game-action subscriptions.
    virtual ~Tutor();
    Tutor(const Tutor&) = delete;
    Tutor& operator=(const Tutor&) = delete;

    // One step: the first ready lesson that gives tooltips is shown.
    void update();
    // Whether a lesson may come now: the host is on top with nothing
    // pending, no lesson is up, and `interval` seconds of the host's clock
    // have passed since the last one closed.
    bool can_teach(float interval) const;
    // False while the bad-clicks lesson holds a bad click back.
    bool click_counts() const;

    // The host's operations. Seconds of the host's play: the level's play
    // time, the mini-game's, always 0 in the trophy room.
    virtual float clock() const;
    // The host's screen and the control plain tooltips are centred on.
    virtual screens::Screen* host_screen() const;
    virtual lumora::Control* host_control() const;
    virtual void pause_host();
    virtual void resume_host();

    // Whether a lesson screen of this tutor is up.
    bool is_showing() const;
    void set_showing(bool showing);
    float last_lesson_time() const;
    void set_last_lesson_time(float seconds);

    // What lessons read. Each host accessor is null for the other hosts.
    SessionControllerBase* controller() const;
    core::SingleSession* session() const;
    // The logged-in player's campaign state; null without one.
    core::CampaignPlayer* campaign_player() const;
    GameDesktop* desktop() const;
    logic::Game* game() const;
    MiniGameScreen* mini_game_screen() const;
    lumora::MiniGameBase* mini_game() const;
    // The type key of the hosted mini-game; empty for the other hosts.
    std::string mini_game_type() const;
    TrophyScreen* trophy_screen() const;
    const Lessons& lessons() const;

protected:
    // A stand-in host for tests: no lessons; the host operations are its own.
    explicit Tutor(SessionControllerBase* controller);

private:
    struct Impl_;
    std::unique_ptr<Impl_> m;

    void attach_lessons();
};

} // namespace vantr::game::gui
