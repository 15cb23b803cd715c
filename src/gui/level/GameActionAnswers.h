#pragma once

#include "vantr/Point2.h"

#include <memory>
#include <vector>

namespace vantr::game::logic {
class GameAction;
struct GameActionTakeObj;
struct GameActionRunMiniGame;
class MaterialObj;
}

namespace vantr::game::gui {

class GameDesktop;
class SceneScroll;

// The level desktop's answers to the logic's game actions, given after the
// action was published on the session's dispatcher: sounds, effects on the
// scene, the coin prize of a take, the bad click's count, the bonus task's
// result, the modal screens the logic asks for.
class GameActionAnswers
{
public:
    using Objs = std::vector<std::shared_ptr<logic::MaterialObj>>;

    GameActionAnswers(GameDesktop& desktop, SceneScroll& scroll);

    void answer(const logic::GameAction& action);
    // Highlights the objects a used tip points at and scrolls towards those
    // off the screen.
    void show_tip(const Objs& objs);

    // The coin prize of a score group (min;max): min, or min plus a draw
    // below max - min; max itself never comes. A group with max below min
    // gives min; an index outside the list gives 0.
    static int prize(const std::vector<math::Point2<int>>& groups, int index);

private:
    void run_mini_game(const logic::GameActionRunMiniGame& run);
    void take(const logic::GameActionTakeObj& take);
    void take_obj_effects(const logic::GameActionTakeObj& take);
    void give_prize(int prize);
    void bad_click(const logic::GameAction& action);
    void state_sound(const logic::GameAction& action);
    void dyn_obj_unlocked(const logic::GameAction& action);
    void bonus_task_success(const logic::GameAction& action);
    void bonus_task_failure();
    void level_time();
    void lose_life();

    GameDesktop& m_desktop;
    SceneScroll& m_scroll;
};

} // namespace vantr::game::gui
