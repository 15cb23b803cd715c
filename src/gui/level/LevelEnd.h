#pragma once

namespace vantr::game::gui {

class GameDesktop;

// The end of a level: a completed level is offered to whoever still shows
// something (action 27) until none holds it back, then its prize and
// bonuses are credited and the level-complete table comes up; a failed
// level waits until no foul blocks the scene, then the mission-failed
// notice comes and the player's state goes back to the level's start.
class LevelEnd
{
public:
    explicit LevelEnd(GameDesktop& desktop);

    // A level started afresh ends afresh.
    void reset();
    // Every tick in which the mission is no longer running.
    void run(int mission_state);

    bool failure_handled() const { return m_failure_handled; }

private:
    void complete();
    bool offer_completion();
    void show_table();
    void fail();
    void on_table_closed();
    void save_profiles();

    GameDesktop& m_desktop;
    bool m_complete_told = false;
    bool m_complete_handled = false;
    bool m_failure_handled = false;
};

} // namespace vantr::game::gui
