#pragma once

// What the game's recorded runs share: waits on the top screen, the first
// start and the way out of the main menu, colour probes of screenshots, and
// the playback of a recording by the executable.

#include "InputScript.h"
#include "RecordedRun.h"

#include "gui/app/ScreenSystem.h"
#include "main/GameApp.h"
#include "vantr/Box2.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace vantr::game::gui {
class TutorTooltip;
}

namespace vantr::lumora {
class Control;
}

namespace maintest {

class GameCopy;
class RecordingChild;
class Screenshot;

template <class ScreenType>
InputScript::Condition top_is()
{
    return [](vantr::game::GameApp& app) {
        vantr::game::gui::ScreenSystem* system = app.game_screen_system();
        return system && dynamic_cast<ScreenType*>(system->top_screen()) != nullptr;
    };
}

// The screen on top, its push effect over: its controls take input now.
// A click due while a dialog comes in on its effect goes nowhere.
template <class ScreenType>
InputScript::Condition settled()
{
    return [](vantr::game::GameApp& app) {
        vantr::game::gui::ScreenSystem* system = app.game_screen_system();
        const auto* screen = system ? dynamic_cast<ScreenType*>(system->top_screen()) : nullptr;
        return screen && screen->control().is_visible();
    };
}

// The top screen as its type; null when it is another.
template <class ScreenType>
ScreenType* top_as(vantr::game::GameApp& app)
{
    vantr::game::gui::ScreenSystem* system = app.game_screen_system();
    return system ? dynamic_cast<ScreenType*>(system->top_screen()) : nullptr;
}

bool some_screen(vantr::game::GameApp& app);

// The middle of a control, where a player clicks it.
vantr::math::Point2<int> middle(const vantr::lumora::Control& control);

// The height of the sweep's row `row` across `box`, the rows taken in turn
// `spacing` apart from half a spacing below its top; the last lies on its
// bottom pixel row at the lowest, so that no strip along the bottom is left.
int sweep_row_y(const vantr::math::Box2<int>& box, int row, int spacing);

// The middle of a control of the top screen, found when the step is due;
// the screen's corner when the control is not there.
template <class ScreenType>
InputScript::Where middle_of(std::function<const vantr::lumora::Control*(ScreenType&)> control)
{
    return [control](vantr::game::GameApp& app) {
        ScreenType* screen = top_as<ScreenType>(app);
        const vantr::lumora::Control* found = screen ? control(*screen) : nullptr;
        return found ? middle(*found) : vantr::math::Point2<int>(0, 0);
    };
}

// Whether a pixel of the rectangle is near the colour.
bool shows_colour(const Screenshot& shot, int left, int top, int right, int bottom, std::uint32_t rgb);

// Updates a lesson of the tutor or a person's question takes to come in
// before its button takes a click.
constexpr int kLessonComingIn = 30;

// Places on the screen, from the demo skin.
constexpr int kMenuX = 512; // the main menu's buttons' middle
constexpr int kPlayY = 222;
constexpr int kTrophyRoomY = 278;
constexpr int kResultsY = 390;
constexpr int kOptionsY = 446;
constexpr int kExitY = 502;
constexpr int kLogOffY = 582;
constexpr int kRestX = 900; // where the pointer rests, over nothing
constexpr int kRestY = 740;

// A developer's start straight into the campaign's level of that id ("1;2"),
// the levels before it counted as done; the tutor's first lesson comes
// once, and no second one for a long time. The copy plays the player's
// files with the settings.
AppSettings developer_start_at(const std::string& level_id);
void developer_copy(GameCopy& copy, const AppSettings& settings);
// The logos skipped with a key.
InputScript past_the_logos();
// A start with a player already made: the logos skipped, the main menu's
// greeting.
InputScript returning_player();
// The logos skipped and the game's first question answered: the name of
// the first player. A developer's start at a level goes on into the level.
InputScript first_player_named(const std::string& name);
// The same, and the main menu's greeting waited for.
InputScript first_start_named(const std::string& name);
// Leaves the main menu through the close question, answered yes.
InputScript& leave(InputScript& script);
// A level screen on top, its level prepared and running.
bool level_running(vantr::game::GameApp& app);
// The first tooltip of the tutor's lesson on top; null without a lesson.
const vantr::game::gui::TutorTooltip* shown_lesson(vantr::game::GameApp& app);
// The OK of the first tooltip of the lesson on top that is still open; null
// without one.
const vantr::lumora::Control* open_lesson_button(vantr::game::GameApp& app);
// Waits for a lesson of the tutor and closes it with its OK.
InputScript& close_the_lesson(InputScript& script, const std::string& what);
// From here on a wait of the script closes a lesson of the tutor that comes
// in meanwhile, once it has come in, with its OK: a lesson may come at any
// update of a running level, also while the script goes to a step of its
// own (InputScript::answer_while_waiting).
InputScript& answer_lessons(InputScript& script);
// Waits for the level to run, a lesson of the tutor that comes in while it
// settles closed first, so that the next step goes at an update that sees
// the level on top; from then on lessons are answered (answer_lessons).
InputScript& into_the_running_level(InputScript& script);
// Leaves the running level through its break menu's exit (the level is
// saved); the main menu comes next.
InputScript& leave_the_level(InputScript& script);
// Steps the closing transition of a completed level on with a click at
// (x, y) at each of its stages: the panel's slide, the scaling, the texts.
InputScript& through_the_closing_transition(InputScript& script, int x, int y);

// The files the game keeps for its player below the folder's "saves", by
// their path below the folder; none when there is no such folder.
std::map<std::string, std::string> player_files(const std::filesystem::path& folder);
// The automatic save of the level of that id among them (its folder is
// named after the player's own id); empty when there is none.
std::string saved_level(const std::map<std::string, std::string>& files, const std::string& level_id);

// Plays the recording back with the executable: the same end, the same
// screenshots.
void expect_same_playback(GameCopy& copy, const RecordedRun& run, const std::string& demo);
// The same, and neither the recording nor the playback logged a complaint
// (`expect_clean_logs`): the play of the demo's own data.
void expect_clean_playback(GameCopy& copy, const RecordedRun& run, const std::string& demo);
// The same, and the script recorded once more by `drawn_otherwise_by` (made
// before the first recording) from the same start drawing the other way
// (the player's configuration switching 3D acceleration on or off) and
// played back by a copy of its own: what a screen shows, and for how long,
// follows the drawing mode, so each playback is checked against its own
// recording. The player's folder is left as the first recording left it.
void expect_playbacks_in_both_drawings(GameCopy& copy, const RecordedRun& run, const std::string& demo,
                                       RecordingChild& drawn_otherwise_by);

} // namespace maintest
