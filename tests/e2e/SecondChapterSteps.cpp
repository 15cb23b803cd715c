/*
 * Plays the game unattended from an update-driven condition: it looks at the top screen, chooses
 * one click or key for it and posts that as window messages spaced over later updates. The quick
 * play keeps its place between updates in a state shared by the copies of its condition, so a
 * gesture in flight is finished before anything else is decided. When asked to find things, it
 * reads the level's task list and objects to choose the next click. The rest builds on the same
 * conditions: turning the pieces of a puzzle, checking the solved board against its picture,
 * waiting for the map, leaving the game and resetting the player's folder.
 */
#include "SecondChapterSteps.h"

#include "PlayerGestures.h"
#include "RecordedRun.h"
#include "RunSteps.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/SingleSession.h"
#include "LevelFinds.h"
#include "gui/minigames/MiniGameScreen.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/menus/LevelButton.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/level/Interface.h"
#include "gui/render/PersonRenderer.h"
#include "gui/render/SceneRenderers.h"
#include "gui/level/TutorTooltip.h"
#include "gui/render/Tooltip_Text_Button.h"
#include "gui/menus/CampaignScreen.h"
#include "gui/menus/ComicsScreen.h"
#include "gui/menus/GalleryScreen.h"
#include "gui/menus/LevelCompleteScreen.h"
#include "gui/menus/MainMenuScreen.h"
#include "gui/menus/MiniGameCompleteScreen.h"
#include "gui/menus/QuestDialogScreen.h"
#include "gui/menus/ScalingGameScreen.h"
#include "gui/menus/ScenarioActionScreen.h"
#include "logic/Game.h"
#include "logic/LevelObjsIndex.h"
#include "logic/MaterialObj.h"
#include "logic/PresentationData.h"
#include "logic/Shape.h"
#include "logic/TasksList.h"
#include "logic/TasksListDifferences.h"
#include "logic/TasksListPairs.h"
#include "minigames/puzzle_rotation/PuzzleRotation.h"
#include "minigames/puzzle_rotation/PuzzleRotationElement.h"
#include "minigames/puzzle_rotation/PuzzleRotationSettings.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/window/KeyTable.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "lumora/gui/Control.h"
#include "lumora/gui/ImagePushButton.h"
#include "lumora/gui/ImageTextPushButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <tuple>

namespace fs = std::filesystem;
namespace gui = vantr::game::gui;
using vantr::copper_vale::QuestDialogScreen;
using vantr::copper_vale::ScenarioActionScreen;
using vantr::math::Point2;

namespace maintest {

namespace {

// Updates a top screen stands still before the quick play acts on it: its
// push effect is over and its controls take input.
constexpr int kStill = 20;
// Updates between the messages of one gesture, as a script's.
constexpr int kGap = 5;
// The virtual-key code of a letter is its capital's character code, so the char serves as the key.
// It is sent to a mini-game, and to a running level whose objects are not being searched.
constexpr int kKeyC = 'C';
// Below the boards and away from the host's buttons: a click there changes nothing.
constexpr Point2<int> kAside{100, 700};

// Null when no button of the list is visible; the dialogue then goes on by its next button
// instead.
const vantr::lumora::Control* first_visible(
    const std::vector<std::shared_ptr<vantr::lumora::ImageTextPushButton>>& buttons)
{
    for (const auto& button : buttons)
        if (button->is_visible())
            return button.get();
    return nullptr;
}

// The control to click on the top screen, or the key to press; neither
// while the screen waits on its own (loading, a level being prepared).
struct Move
{
    // At most one of control, key and anywhere is set by the code below; a Move with none of them
    // means wait and ask again.
    const vantr::lumora::Control* control = nullptr;
    int key = 0;
    bool anywhere = false; // a click on the screen's middle
    // The middle of a 1024 by 768 screen, used when a click needs no particular target.
    Point2<int> at{512, 384};
};

// The next object to take as the task list asks: a pair's second object
// has the first one's title. None while the list
// is still to choose what its panel shows (it chooses as it draws: the
// recording must not choose earlier).
// A pair's first object clicked, and its title.
using Pair = std::pair<const void*, std::string>;

// Works in two passes: the first gathers the clickable objects and counts their titles, the second
// takes the first that fits. The count must be complete before a pair is begun, since a first
// object is worth clicking only if its partner can be reached too. `pair` is carried from call to
// call by the quick play and remembers the first object in between.
Move next_find(gui::GameScreen& level, Pair& pair)
{
    const vantr::game::logic::Game& game = level.desktop().game();
    const std::shared_ptr<vantr::game::logic::TasksList>& list = game.tasks_list();
    if (game.is_paused() || !list || list->output_group_0_due())
        return {};
    const auto* pairs = dynamic_cast<const vantr::game::logic::TasksListPairs*>(list.get());
    const bool differences = dynamic_cast<const vantr::game::logic::TasksListDifferences*>(list.get()) != nullptr;
    std::map<std::string, int> titles;
    std::vector<std::tuple<std::string, Point2<int>, const void*>> found;
    for (const auto& obj : game.objs())
        if (auto material = std::dynamic_pointer_cast<vantr::game::logic::MaterialObj>(obj))
            if (material->position().visible() && takes_in_turn(*list, *material) &&
                (!differences || vantr::game::logic::TasksListDifferences::is_difference(*material, game.objs()))) {
                const Point2<int> at = point_on(level, *material);
                // point_on gives (0, 0) for an object with no point to click; it must not be
                // counted either, or its title could seem to have a partner.
                if (at == Point2<int>(0, 0))
                    continue;
                const auto presentation = material->presentation_curr();
                const std::string title = presentation ? presentation->title_key : std::string();
                ++titles[title];
                found.emplace_back(title, at, material.get());
            }
    for (const auto& [title, at, obj] : found) {
        const bool second = pairs && pair.first != nullptr;
        // Without pairs any gathered object fits. With titles cup, hat, cup the first call skips
        // nothing but takes the first cup, as its count is 2; a lone hat, counted 1, is passed
        // over. The second call then wants the title cup on another object than the one
        // remembered.
        const bool fits = !pairs ? true : second ? title == pair.second && obj != pair.first : titles[title] >= 2;
        if (fits) {
            // A pair is taken with its second object; a second click on the
            // first would let it go again.
            pair = second || !pairs ? Pair{} : Pair{obj, title};
            return {nullptr, 0, true, at};
        }
    }
    // Nothing fits for now; the quick play asks again after its next still spell.
    return {};
}

// The cases are tried in order and the first that applies decides. The lesson comes first because
// it is shown over another screen and has to be closed before that screen is played. An empty Move
// is returned for a screen none of the cases knows, which leaves it to go on by itself.
Move next_move(vantr::game::GameApp& app, bool find, const InputScript::Where& first, Pair& pair)
{
    if (const gui::TutorTooltip* lesson = shown_lesson(app))
        return {&lesson->ok_button()};
    if (auto* notice = top_as<gui::MiniGameCompleteScreen>(app))
        return {&notice->continue_button()};
    if (auto* complete = top_as<gui::LevelCompleteScreen>(app))
        return {&complete->continue_button()};
    if (auto* gallery = top_as<gui::GalleryScreen>(app))
        return {&gallery->button(gui::GalleryScreen::kBack)};
    if (auto* dialogue = top_as<QuestDialogScreen>(app)) {
        const QuestDialogScreen::DialogPage& page = dialogue->current_page();
        // A page with answers to choose from gets its first visible one; a plain page is turned.
        if (const vantr::lumora::Control* answer = first_visible(page.buttons()))
            return {answer};
        return {&page.next_button()};
    }
    if (auto* scenario = top_as<ScenarioActionScreen>(app))
        return {&scenario->page().next_button()};
    if (auto* comic = top_as<gui::ComicsScreen>(app))
        return {&comic->next_button()};
    if (top_as<gui::ScalingGameScreen>(app))
        return {nullptr, 0, true};
    if (gui::GameScreen* level = top_as<gui::GameScreen>(app); level && level_running(app)) {
        // A button given here goes before any search of the scene.
        if (const vantr::lumora::Control* question = keepers_button(*level))
            return {question};
        // The caller's own point has priority; (0, 0) from it means it has none now, and the task
        // list is followed instead.
        if (find && first)
            if (const Point2<int> at = first(app); at != Point2<int>(0, 0))
                return {nullptr, 0, true, at};
        // Returned even when empty: falling through would press C in a level that is meant to be
        // searched.
        if (find)
            return next_find(*level, pair);
    }
    if (top_as<gui::MiniGameScreen>(app) || level_running(app))
        return {nullptr, kKeyC};
    return {};
}

// The messages carry no window yet; the quick play fills it in as it posts each one. The move must
// have a control unless a key or `anywhere` is set, because the control is dereferenced without a
// check.
std::vector<platform::WindowMessage> gesture(const Move& move)
{
    using namespace platform;
    // The 1 is the repeat count in the low bits of the key message's lParam.
    if (move.key)
        return {{nullptr, WM_KEYDOWN, static_cast<uintptr_t>(move.key), 1},
                {nullptr, WM_KEYUP, static_cast<uintptr_t>(move.key), 1}};
    const Point2<int> at = move.anywhere ? move.at : middle(*move.control);
    const intptr_t where = make_lparam(at.x, at.y);
    // The pointer is moved to the spot before the press, and the release carries no MK_LBUTTON
    // since the button is up by then.
    return {{nullptr, WM_MOUSEMOVE, 0, where}, {nullptr, WM_LBUTTONDOWN, MK_LBUTTON, where},
            {nullptr, WM_LBUTTONUP, 0, where}};
}

// The point of a square picture whose colour differs most from those of
// the points a quarter, a half and three quarters of a turn round its
// middle: a turned picture shows another colour there.
Point2<int> most_turned_point(Vorn::MemoryImage& picture)
{
    const int n = std::min(picture.GetWidth(), picture.GetHeight());
    // Pixels lie row after row, one 32-bit value each.
    const auto rgb = [&picture](Point2<int> p) { return picture.GetBits()[p.y * picture.GetWidth() + p.x]; };
    const auto difference = [](std::uint32_t a, std::uint32_t b) {
        int most = 0;
        // The largest difference of the three colour channels counts, the top byte being left out:
        // 0x102030 against 0x102840 differs by 0, 8 and 16, which gives 16.
        for (const int shift : {0, 8, 16})
            most = std::max(most, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
        return most;
    };
    // Kept only when the picture is too small for the loops below to sample it, at a side of 4 or
    // less.
    Point2<int> best{n / 4, n / 4};
    int best_difference = -1;
    // Every fourth pixel is enough to find a telling point, and two pixels along the border are
    // left out.
    for (int y = 2; y < n - 2; y += 4)
        for (int x = 2; x < n - 2; x += 4) {
            int least = 255;
            Point2<int> turned{x, y};
            for (int quarter = 1; quarter < 4; ++quarter) {
                // A quarter turn within the n by n square: with n = 100, (10, 20) goes to (79,
                // 10), (89, 79) and (20, 89), so the point stays inside the picture.
                turned = {n - 1 - turned.y, turned.x};
                // The smallest of the three differences is kept, so a point scores well only if it
                // tells the right way round from every wrong one.
                least = std::min(least, difference(rgb({x, y}), rgb(turned)));
            }
            if (least > best_difference) {
                best_difference = least;
                best = {x, y};
            }
        }
    return best;
}

} // namespace

// False as well when the top screen is not a mini-game's host.
bool shows_mini_game(vantr::game::GameApp& app, const std::string& type)
{
    const gui::MiniGameScreen* host = top_as<gui::MiniGameScreen>(app);
    return host && host->type() == type;
}

// Each update does one of three things: sends a due message of the pending gesture, reports that
// `done` holds, or counts the top screen's stillness and, once that suffices, queues the next
// move. `done` is not asked while messages are pending, so the wait cannot end between a press and
// its release.
InputScript::Condition quick_play_until(InputScript::Condition done, bool find, InputScript::Where first)
{
    struct State
    {
        // Only compared to notice a change of screen, never dereferenced.
        const void* top = nullptr;
        int still = 0;
        std::deque<platform::WindowMessage> pending;
        int gap = 0;
        Pair pair;
    };
    // Shared, because a std::function may be copied and all the copies have to go on from the same
    // state.
    auto state = std::make_shared<State>();
    return [done, state, find, first](vantr::game::GameApp& app) {
        if (!state->pending.empty()) {
            // A gesture queued at update 100 with a gap of 1 sends its messages at updates 101,
            // 106 and 111.
            if (--state->gap > 0)
                return false;
            platform::WindowMessage message = state->pending.front();
            state->pending.pop_front();
            message.window = app.mMainWindow.get();
            platform::post_message(message);
            state->gap = kGap;
            return false;
        }
        if (done(app))
            return true;
        const void* top = app.game_screen_system() ? app.game_screen_system()->top_screen() : nullptr;
        if (top != state->top) {
            state->top = top;
            state->still = 0;
        }
        // A new top screen starts from 0, so the first move comes at the twentieth update that
        // finds it on top.
        if (++state->still < kStill)
            return false;
        // Counted afresh after each attempt, also an empty one, which gives the screen time to
        // answer a move before the next is chosen.
        state->still = 0;
        const Move move = next_move(app, find, first, state->pair);
        if (move.control || move.key || move.anywhere) {
            for (const platform::WindowMessage& message : gesture(move))
                state->pending.push_back(message);
            state->gap = 1;
        }
        return false;
    };
}

// The script is written before the pieces' state is known, so it holds a fixed pieces times turns
// steps, and `next` decides during the run where each click goes. A step waits until `next` says
// it is ready; a piece that needs no more turns must still yield a harmless point, or the script
// would stop there.
InputScript& turn_pieces(InputScript& script, int pieces, int turns, std::function<NextTurn(vantr::game::GameApp&, int)> next)
{
    for (int piece = 0; piece < pieces; ++piece) {
        for (int turn = 0; turn < turns; ++turn) {
            // Each step has its own point, shared by its wait and its click and outliving this
            // loop, since both run long after the script is built.
            auto target = std::make_shared<Point2<int>>();
            script
                .when("piece " + std::to_string(piece) + " at rest",
                      [next, piece, target](vantr::game::GameApp& app) {
                          const NextTurn found = next(app, piece);
                          *target = found.at;
                          return found.ready;
                      },
                      1)
                .click_on([target](vantr::game::GameApp&) { return *target; });
        }
    }
    return script;
}

InputScript& solve_the_rotation_puzzle(InputScript& script)
{
    using vantr::puzzle_rotation::PuzzleRotation;
    using vantr::puzzle_rotation::PuzzleRotationElement;
    // Nine tiles of three clicks make 27 steps. A tile that reaches orientation 0 after one click
    // spends its other two at kAside.
    return turn_pieces(script, 9, 3, [](vantr::game::GameApp& app, int index) {
        PuzzleRotation* game = shown_game<PuzzleRotation>(app);
        // The game may be complete before the steps run out; those left over must stay ready and
        // click aside.
        if (!game || game->is_complete() || static_cast<std::size_t>(index) >= game->tiles().size())
            return NextTurn{true, kAside};
        const PuzzleRotationElement& tile = *game->tiles()[static_cast<std::size_t>(index)];
        // A tile is judged only at rest, so that a click is not chosen from an orientation still
        // changing.
        if (tile.state() != PuzzleRotationElement::state_resting)
            return NextTurn{};
        if (tile.orientation() == 0)
            return NextTurn{true, kAside};
        return NextTurn{true, Point2<int>(int(tile.centre().x), int(tile.centre().y))};
    });
}

// Notes a fault for each tile that is turned or still moving, then picks one tile whose picture
// gives a pixel to look for in the screenshot.
InputScript::Condition rotation_puzzle_seen_solved(std::shared_ptr<MiniGameSeen> seen)
{
    using vantr::puzzle_rotation::PuzzleRotation;
    using vantr::puzzle_rotation::PuzzleRotationElement;
    return solved_board<PuzzleRotation>(std::move(seen), [](PuzzleRotation& game,
                                                            const gui::MiniGameScreen&, MiniGameSeen& seen) {
        // The tile under the cursor is checked like the others but not used for the pixel, which
        // is taken from a resting picture.
        const PuzzleRotationElement* under_cursor = game.tile_at(game.settings().cursor_position()).get();
        const PuzzleRotationElement* shown = nullptr;
        for (std::size_t i = 0; i < game.tiles().size(); ++i) {
            const PuzzleRotationElement& tile = *game.tiles()[i];
            seen.fault_unless(tile.orientation() == 0 && tile.state() == PuzzleRotationElement::state_resting,
                              "tile " + std::to_string(i) + " the right way round");
            if (!shown && &tile != under_cursor)
                shown = &tile;
        }
        // Its resting picture, where a turn of the tile would show another colour.
        const auto picture = shown ? game_picture(game.settings().down_path(shown->cell())) : nullptr;
        if (picture) {
            // The picture is centred on the tile: a centre of (300, 200) and a cel of 100 by 80
            // put its corner at (250, 160).
            const Point2<int> corner{int(shown->centre().x) - picture->GetCelWidth() / 2,
                                     int(shown->centre().y) - picture->GetCelHeight() / 2};
            seen.pixels.push_back(picture_pixel(*picture, corner, most_turned_point(*picture),
                                                "a tile the right way round"));
        }
    });
}

// Holds once the map is on top, its first level button is fully opaque and the level is among
// those available. Waiting for the opacity keeps a following click or screenshot from coming while
// the buttons fade in; the check for an empty list has to stay before front().
InputScript::Condition map_with_open(const std::string& level_id)
{
    return [level_id](vantr::game::GameApp& app) {
        gui::CampaignScreen* map = top_as<gui::CampaignScreen>(app);
        if (!map || map->level_buttons().empty() || map->level_buttons().front()->alpha() != 255.0f ||
            !map->campaign_progress())
            return false;
        for (const vantr::InternedString& open : map->campaign_progress()->available_levels())
            if (open == vantr::InternedString(level_id))
                return true;
        return false;
    };
}

// Needs a screen on top from which Escape leads to the main menu, or the wait never holds.
InputScript& close_the_game(InputScript& script)
{
    // By the main menu's exit: a window's close is no input the demo keeps.
    script.key(platform::VK_ESCAPE).when("the main menu", top_is<gui::MainMenuScreen>(), 10);
    return leave(script);
}

// Saves and config are removed first, so that files `from` does not have cannot survive from an
// earlier run; whatever else is in the folder stays unless the copy overwrites it. `from` must not
// be the player's folder itself, whose saves would be gone before the copy.
void restore_player_folder(const fs::path& from)
{
    const fs::path folder = player_folder();
    fs::remove_all(folder / "saves");
    fs::remove_all(folder / "config");
    fs::copy(from, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

} // namespace maintest
