#pragma once

#include "gui/level/DesktopCursor.h"
#include "gui/level/DesktopInput.h"
#include "gui/level/FairiesManager.h"
#include "gui/level/GameActionAnswers.h"
#include "gui/level/LevelEnd.h"
#include "gui/render/LightingTip.h"
#include "gui/level/SceneScroll.h"

namespace vantr::game::gui {

class GameDesktop;

// The playing side of the level desktop: the step of every game tick
// (logic, scrolling, play time, tutor, the level's end, blots, cursor,
// tooltip, ambience, fairies), the input and the answers to game actions.
// It owns the state these share: the scroll keys and the automatic scroll,
// the cursor override, the end of the level.
class LevelPlay
{
public:
    explicit LevelPlay(GameDesktop& desktop);

    // The step of one game tick.
    void calculate();
    // A level prepared afresh: nothing of its end has happened yet.
    void reset();
    // The screen went under another: the cursor is given back.
    void on_screen_deactivated();

    DesktopInput& input() { return m_input; }
    GameActionAnswers& answers() { return m_answers; }
    SceneScroll& scroll() { return m_scroll; }
    LevelEnd& level_end() { return m_level_end; }
    FairiesManager& fairies() { return m_fairies; }

private:
    void step();
    void count_play_time(float dt);
    void choose_cursor();

    GameDesktop& m_desktop;
    SceneScroll m_scroll;
    DesktopCursor m_cursor;
    LevelEnd m_level_end;
    LightingTip m_lighting_tip;
    FairiesManager m_fairies;
    DesktopInput m_input;
    GameActionAnswers m_answers;
};

} // namespace vantr::game::gui
