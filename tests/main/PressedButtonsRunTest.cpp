// A button clicked to open a window, the pointer left where it clicked:
// under the window the button is drawn as it rests, within its own
// rectangle, not lit by the hover it had before the window came (the main
// menu's Play and Change player, the map's Back). Once the window has
// closed, input that takes the pointer nowhere leaves the button so.
// Recorded through the real input path and played back by the executable.

#include "CampaignSteps.h"
#include "GameCopy.h"
#include "InputScript.h"
#include "RecordedRun.h"
#include "RunSteps.h"
#include "Screenshot.h"

#include "gui/menus/CampaignScreen.h"
#include "gui/menus/ComicsScreen.h"
#include "gui/menus/ContinueSavedGameScreen.h"
#include "gui/menus/GameBreakScreen.h"
#include "gui/menus/MainMenuScreen.h"
#include "gui/menus/OptionsScreen.h"
#include "gui/menus/SelectPlayerScreen.h"
#include "platform/window/KeyTable.h"
#include "lumora/gui/Control.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

using namespace maintest;
namespace gui = vantr::game::gui;
using vantr::game::GameApp;
using vantr::math::Box2;

namespace {

// The demo's menu buttons rest blue; a hovered one is orange between
// brackets, yellow and cyan beside the main menu's, orange and sky blue
// beside the map's. A window's layer darkens them all alike, so they are
// told apart by their hue.
int red(std::uint32_t rgb) { return int(rgb >> 16); }
int green(std::uint32_t rgb) { return int(rgb >> 8 & 0xFF); }
int blue(std::uint32_t rgb) { return int(rgb & 0xFF); }
bool resting(std::uint32_t rgb) { return blue(rgb) > red(rgb) + 30 && blue(rgb) > green(rgb) + 30; }
bool lit(std::uint32_t rgb)
{
    const bool warm = red(rgb) > blue(rgb) + 40;
    const bool cyan = green(rgb) > red(rgb) + 40 && blue(rgb) > red(rgb) + 40;
    return warm || cyan;
}
// The brackets' reach past a button's sides, and above and below it.
constexpr int kBracketWidth = 20;
constexpr int kBracketOverhang = 8;

Box2<int> box_of(const vantr::lumora::Control& control)
{
    const auto at = control.absolute_position();
    const auto size = control.dimensions();
    return {at.x, at.y, at.x + size.width, at.y + size.height};
}

bool inside(const Box2<int>& box, int x, int y)
{
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

// A button pressed, and the window it opened over it.
struct Pressed
{
    Box2<int> button;
    Box2<int> window;
};

// Notes where the button of the screen on top is, before it is clicked.
template <class Screen>
InputScript::Condition note_button(Pressed& pressed, std::function<const vantr::lumora::Control&(Screen&)> button)
{
    return [&pressed, button](GameApp& app) {
        Screen* screen = top_as<Screen>(app);
        if (!screen || !screen->control().is_visible())
            return false;
        pressed.button = box_of(button(*screen));
        return true;
    };
}

// Notes where the window on top is, once its push is over.
template <class Window>
InputScript::Condition note_window(Pressed& pressed)
{
    return [&pressed](GameApp& app) {
        Window* window = top_as<Window>(app);
        if (!window || !window->control().is_visible())
            return false;
        pressed.window = box_of(window->control());
        return true;
    };
}

// The pixels beside and on the button, outside the window, in the colour.
int pixels_around(const Screenshot& shot, const Pressed& pressed, const std::function<bool(std::uint32_t)>& colour,
                  bool on_the_button_only)
{
    const int reach_x = on_the_button_only ? 0 : kBracketWidth;
    const int reach_y = on_the_button_only ? 0 : kBracketOverhang;
    int count = 0;
    for (int y = pressed.button.top - reach_y; y < pressed.button.bottom + reach_y; ++y)
        for (int x = pressed.button.left - reach_x; x < pressed.button.right + reach_x; ++x)
            if (!inside(pressed.window, x, y) && colour(shot.rgb(x, y)))
                ++count;
    return count;
}

void expect_at_rest(const Screenshot& shot, const Pressed& pressed, const char* what)
{
    EXPECT_EQ(pixels_around(shot, pressed, lit, false), 0) << what << ": lit under its window, or past its sides";
    EXPECT_GT(pixels_around(shot, pressed, resting, true), 0) << what << ": its resting look beside the window";
}

} // namespace

TEST(PressedButtonsRun, AButtonThatOpenedAWindowRestsUnderItWithinItsOwnRectangle)
{
    // A player who has played: Play asks whether to go on.
    start_afresh();
    {
        const AppSettings developer = developer_start_at("0;1");
        GameCopy scratch;
        InputScript script = first_player_named("Ann");
        into_the_running_level(script);
        leave_the_level(script).when("the menu", top_is<gui::MainMenuScreen>());
        leave(script);
        const RecordedRun played = RecordedRun::record(std::move(script), scratch.file("played.dmo"), developer);
        ASSERT_TRUE(played.script_done) << played.failure;
    }

    GameCopy copy;
    copy.take_player_files(player_folder(), player_folder_below_app_data());
    const std::string demo = copy.file("pressed.dmo");
    auto play = std::make_shared<Pressed>();
    auto change_player = std::make_shared<Pressed>();
    auto back = std::make_shared<Pressed>();
    using Menu = gui::MainMenuScreen;
    const auto menu_button = [](Menu::Button which) {
        return [which](Menu& menu) -> const vantr::lumora::Control& { return menu.button(which); };
    };
    InputScript script = returning_player();
    script.when("Play", note_button<Menu>(*play, menu_button(Menu::kPlay)), 0)
        .click(kMenuX, kPlayY)
        .when("the question over Play", note_window<gui::ContinueSavedGameScreen>(*play), 10)
        .screenshot()
        .key(platform::VK_ESCAPE)
        .when("Change player", note_button<Menu>(*change_player, menu_button(Menu::kLogoff)), 10)
        .click(kMenuX, kLogOffY)
        .when("the players over Change player", note_window<gui::SelectPlayerScreen>(*change_player), 10)
        .screenshot()
        .key(platform::VK_ESCAPE)
        .when("the menu", settled<Menu>(), 10)
        .click(kMenuX, kPlayY)
        .when("the question", settled<gui::ContinueSavedGameScreen>(), 10)
        .click_on(middle_of<gui::ContinueSavedGameScreen>([](gui::ContinueSavedGameScreen& question) {
            return &question.button(1); // a new game: the opening comic, then the map
        }))
        .when("the opening comic", top_is<gui::ComicsScreen>(), 5);
    through_comic(script, 3)
        .when("the map", map_shown, 5)
        .when("Back",
              note_button<gui::CampaignScreen>(
                  *back, [](gui::CampaignScreen& map) -> const vantr::lumora::Control& { return map.back_button(); }),
              0)
        .click_on(middle_of<gui::CampaignScreen>([](gui::CampaignScreen& map) { return &map.back_button(); }))
        .when("the break over Back", note_window<gui::GameBreakScreen>(*back), 10)
        .screenshot()
        .key(platform::VK_ESCAPE)
        .when("the map again", settled<gui::CampaignScreen>(), 10)
        .key(platform::VK_ESCAPE)
        .when("the menu", settled<Menu>(), 10);
    leave(script);
    const RecordedRun run = RecordedRun::record(std::move(script), demo);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    ASSERT_EQ(run.screenshots.size(), 4u) << "three windows, the close question";

    expect_at_rest(Screenshot(run.screenshots[0]), *play, "Play");
    expect_at_rest(Screenshot(run.screenshots[1]), *change_player, "Change player");
    expect_at_rest(Screenshot(run.screenshots[2]), *back, "the map's Back");

    expect_clean_playback(copy, run, demo);
}

// Input that takes the pointer nowhere - a right click where it rests, a
// move to where it is - tells the buttons nothing: the playback, whose demo
// keeps no such move, draws them as the recording did.
TEST(PressedButtonsRun, InputWhereThePointerRestsLeavesAButtonAsItIs)
{
    start_afresh();
    GameCopy copy;
    copy.take_player_files(player_folder(), player_folder_below_app_data());
    const std::string demo = copy.file("resting.dmo");
    auto change_player = std::make_shared<Pressed>();
    auto options = std::make_shared<Pressed>();
    using Menu = gui::MainMenuScreen;
    const auto menu_button = [](Menu::Button which) {
        return [which](Menu& menu) -> const vantr::lumora::Control& { return menu.button(which); };
    };
    InputScript script = first_start_named("Ann");
    script.when("Change player", note_button<Menu>(*change_player, menu_button(Menu::kLogoff)), 0)
        .click(kMenuX, kLogOffY)
        .when("the players", settled<gui::SelectPlayerScreen>(), 10)
        .key(platform::VK_ESCAPE)
        .when("the menu", settled<Menu>(), 10)
        .right_click(kMenuX, kLogOffY)
        .pause(10)
        .screenshot()
        .when("Options", note_button<Menu>(*options, menu_button(Menu::kOptions)), 0)
        .click(kMenuX, kOptionsY)
        .when("the options", settled<gui::OptionsScreen>(), 10)
        .key(platform::VK_ESCAPE)
        .when("the menu", settled<Menu>(), 10)
        .move(kMenuX, kOptionsY)
        .pause(10)
        .screenshot();
    leave(script);
    const RecordedRun run = RecordedRun::record(std::move(script), demo);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    ASSERT_EQ(run.screenshots.size(), 3u) << "two buttons, the close question";

    // No window over them now: their whole rectangles and brackets are looked at.
    expect_at_rest(Screenshot(run.screenshots[0]), *change_player, "Change player");
    expect_at_rest(Screenshot(run.screenshots[1]), *options, "Options");

    expect_clean_playback(copy, run, demo);
}
