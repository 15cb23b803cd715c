#pragma once

// The steps of the first chapter's playthrough: the screens' controls found
// when a click is due, comics and dialogues paged through, and the player's
// moves in a level or a mini-game chosen from the game's state as they come
// (the objects the task list asks for, the gears and rollers still wrong).

#include "CampaignSteps.h"
#include "GameCopy.h"
#include "InputScript.h"
#include "MiniGameSeen.h"
#include "RecordedRun.h"
#include "RunSteps.h"
#include "support/TempDir.h"

#include "main/GameApp.h"
#include "platform/window/WindowMessage.h"
#include "vantr/Point2.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vantr::lumora {
class Control;
}

namespace firstchapter {

using maintest::InputScript;
using vantr::game::GameApp;
using Point = vantr::math::Point2<int>;

using maintest::middle;
using maintest::middle_of;

// One input of a gesture: a window message (none when its kind is 0),
// posted once `ready` holds (always when it is empty).
struct Input
{
    platform::WindowMessage message;
    InputScript::Condition ready;
};
using Gesture = std::vector<Input>;

Gesture click_at(Point at);
// Pressed at `from`, moved to `to` with the button down, released there.
Gesture drag(Point from, Point to);

// The player's next move, seen in the game now; empty while there is
// nothing to do but wait.
using NextMove = std::function<Gesture(GameApp&)>;

// Up to `moves` moves, each chosen by `next` when the one before has been
// posted, until `done` holds. The tutor's lessons shown in between are
// closed with their OK.
InputScript& play_until(InputScript& script, const std::string& what, NextMove next, InputScript::Condition done,
                        int moves);

using maintest::level_button;
using maintest::map_shown;
using maintest::through_comic;

// The hidden objects of the running level taken as the task list asks for
// them (the keeper's question answered), until the level-complete notice.
InputScript& find_everything(InputScript& script, const std::string& level);
// The level's end: its notice continued, the closing transition stepped
// through until the next screen comes.
InputScript& close_the_level(InputScript& script);

// What the run saw of each mini-game of the chapter, by its type key.
using MiniGamesSeen = std::map<std::string, std::shared_ptr<maintest::MiniGameSeen>>;

// Each mini-game of the study solved by its own moves, its solved board
// looked at and shot, then its notice shot and continued.
InputScript& solve_gears(InputScript& script, MiniGamesSeen& seen);
InputScript& solve_the_lock(InputScript& script, MiniGamesSeen& seen);
InputScript& solve_the_carving(InputScript& script, MiniGamesSeen& seen);
InputScript& solve_associations(InputScript& script, MiniGamesSeen& seen);
InputScript& solve_the_radio(InputScript& script, MiniGamesSeen& seen);

// The first chapter played from a fresh user folder: the first start, Play
// with the opening comic, the intro's dialogue, scenario picture and comic,
// the hall's search, the study's mini-games, search, dialogue, associations
// and radio, then the trophy room and the gallery, and the game closed.
struct FirstChapterRun
{
    maintest::RecordedRun run;
    // The executable's copy, holding the player's folder as the run began.
    std::unique_ptr<maintest::GameCopy> copy;
    std::string demo;
    // The player's folder as the run left it.
    testsupport::TempDir done;
    // The levels the map offered at the end of the chapter.
    std::vector<std::string> open_levels;
    // The developer's keys the run took (and a playback must take too).
    maintest::AppSettings settings;
    MiniGamesSeen mini_games;
    // What the screenshot of the gears under the tutor's first lesson must
    // show: each spare's hub in its tray, under the lesson's veil.
    std::vector<maintest::BoardPixel> spares_under_the_lesson;
};

// Recorded once per test program run.
FirstChapterRun& first_chapter_run();

// The folder holding the player's files as the first chapter's playthrough
// left them (made once per test program run): chapter 1's recording starts
// from it with `GameCopy::take_player_files`, the same files put in
// `maintest::player_folder()`.
std::filesystem::path first_chapter_done();

} // namespace firstchapter
