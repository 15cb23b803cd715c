#pragma once

#include "platform/window/WindowMessage.h"
#include "vantr/Point2.h"

#include <functional>
#include <string>
#include <vector>

namespace vantr::game {
class GameApp;
}

namespace maintest {

// What a player does in one run, step by step: wait until the game shows
// something, then press, type, take a screenshot (F11) or close the window.
// The steps become window messages posted to the main window, as a player's
// input would arrive; a wait lets the game settle before the next step.
class InputScript
{
public:
    using Condition = std::function<bool(vantr::game::GameApp&)>;
    // Where on the screen, found when the step is taken.
    using Where = std::function<vantr::math::Point2<int>(vantr::game::GameApp&)>;

    // Waits until `ready` holds (checked after every update), then `settle`
    // more updates: push effects and fades finish before the next step.
    InputScript& when(const std::string& what, Condition ready, int settle = 60);
    InputScript& pause(int updates);
    InputScript& move(int x, int y);
    // A move to a place found when the move is due.
    InputScript& move_on(Where where);
    // A move to the point, a press and a release, each a few updates apart.
    InputScript& click(int x, int y);
    // The same at a place found when the click is due (a control's middle).
    // `where` is asked once for each of the three messages; a point left of
    // or above the window leaves that message out (nothing to click now).
    InputScript& click_on(Where where);
    // A right press and release at (x, y) with no move before them: a click
    // where the pointer already rests.
    InputScript& right_click(int x, int y);
    // A press from (x, y) dragged to (to_x, y) and released there.
    InputScript& drag(int x, int y, int to_x);
    InputScript& key(int virtual_key);
    // A key pressed, its release left out: the last step, when the game
    // ends on the press.
    InputScript& press(int virtual_key);
    // UTF-8 text.
    InputScript& type(const std::string& text);
    InputScript& screenshot();
    // Beside the steps that follow, looks at the game after every update
    // until `seen` holds, then takes a screenshot of that very update's
    // frame: a moment no wait could be sure to catch (a mini-game solved in
    // the tick before its notice comes). The script is finished only once
    // every such screenshot is taken.
    InputScript& screenshot_on_sight(const std::string& what, Condition seen);
    // The game's window gains or loses the focus, as another program takes it.
    InputScript& focus(bool focused);
    // From this step on, a wait whose condition does not hold answers what
    // holds the game until a player answers it and may come in at any update
    // (a lesson of the tutor): once `answer` has found a point for
    // `coming_in` updates running, a click goes there (a move, a press and a
    // release, a gesture's gap apart), and the wait goes on.
    InputScript& answer_while_waiting(Where answer, int coming_in);
    InputScript& close();

    // Called after every update of the run: posts what is due. False once
    // a wait has lasted `kMaxWait` updates: `failure` names it.
    bool step(vantr::game::GameApp& app);
    bool finished() const { return m_next == m_steps.size() && m_sights.empty(); }
    const std::string& failure() const { return m_failure; }
    // What the script does next: the wait or the input it is at.
    std::string next_step() const;

    static constexpr int kMaxWait = 3000;

private:
    struct Step
    {
        std::string what{};
        Condition ready{};
        std::vector<platform::WindowMessage> messages{};
        int settle = 0;
        Where where{};     // when set, the messages go to the point it finds
        Condition sight{}; // when set, a screenshot on sight begins here
        bool answers = false; // when set, the waits from here on answer with `answer`
        Where answer{};
        int coming_in = 0;
    };
    struct Sight
    {
        std::string what;
        Condition seen;
    };
    // Takes the screenshots whose moment has come.
    void look_out(vantr::game::GameApp& app);
    // Within a wait: takes the next step of the answer's click, once its
    // point has been found for long enough.
    void answer(vantr::game::GameApp& app);
    // Posts the messages one by one, `gap` updates apart.
    InputScript& post(std::vector<platform::WindowMessage> messages, int gap, const Where& where = nullptr);

    std::vector<Step> m_steps;
    std::vector<Sight> m_sights; // begun and not yet seen
    size_t m_next = 0;
    int m_waited = 0;
    int m_settle_left = -1; // -1: the step's condition has not held yet
    std::string m_failure;
    Where m_answer;
    int m_coming_in = 0;
    int m_answer_seen = 0; // updates running that the answer found a point
    int m_answer_sent = 0; // messages of its click posted
    int m_answer_gap = 0;  // updates left before the next
};

} // namespace maintest
