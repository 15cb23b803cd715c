/*
 * Builds the input scripts of recorded runs and checks a recording by playing it back with the
 * executable. The builders append steps to an `InputScript`, the longer ones on top of the
 * shorter; their conditions and click places are functions that look at the game's top screen
 * while the script runs, so they keep no pointer to a screen between steps. The playback checks
 * are layered too: `expect_same_playback` compares the results, `expect_clean_playback` adds the
 * logs, and `expect_playbacks_in_both_drawings` does both for two recordings. That last one needs
 * a copy that has not played yet, since it takes the start of its second recording from it.
 */
#include "RunSteps.h"

#include "CleanLog.h"
#include "GameCopy.h"
#include "RecordedRun.h"
#include "RecordingChild.h"
#include "Screenshot.h"

#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/level/TutorTooltip.h"
#include "gui/menus/ConfirmCloseGameScreen.h"
#include "gui/menus/EmptyScreen.h"
#include "gui/menus/GameBreakScreen.h"
#include "gui/menus/MainMenuScreen.h"
#include "gui/menus/NewPlayerScreen.h"
#include "gui/menus/ScalingGameScreen.h"
#include "platform/window/KeyTable.h"
#include "lumora/ConfigDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <map>
#include <memory>

namespace maintest {

namespace gui = vantr::game::gui;
namespace fs = std::filesystem;

namespace {

#ifdef VANTREL_SANITIZED_BUILD
constexpr bool kSanitizedBuild = true;
#else
constexpr bool kSanitizedBuild = false;
#endif

constexpr char kAcceleration3d[] = "screen/@acceleration_3d";

// A player's configuration among the files of a user-data folder.
bool is_user_config(const fs::path& file)
{
    return file.filename() == "config_user.cfg.xml";
}

// Switches the drawing mode of every player's configuration below the
// folder; the number switched.
int draw_otherwise(const fs::path& folder)
{
    int switched = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || !is_user_config(entry.path()))
            continue;
        vantr::lumora::ConfigDocument config;
        config.load(entry.path().string());
        // A configuration without the setting counts as drawing in 3D, so it is switched to
        // without.
        config.set_bool(kAcceleration3d, !config.get_bool(kAcceleration3d, true));
        config.save(entry.path().string());
        ++switched;
    }
    return switched;
}

} // namespace

bool some_screen(vantr::game::GameApp& app)
{
    // Also false while the application has no screen system.
    return app.game_screen_system() && app.game_screen_system()->top_screen() != nullptr;
}

vantr::math::Point2<int> middle(const vantr::lumora::Control& control)
{
    // A control at (100, 40) of 80 by 21 gives (140, 50), the half pixel dropped.
    return control.absolute_position() +
           vantr::math::Point2<int>(control.dimensions().width / 2, control.dimensions().height / 2);
}

int sweep_row_y(const vantr::math::Box2<int>& box, int row, int spacing)
{
    // The height divided by the spacing, rounded up, and at least 1 so that an empty box does not
    // make the modulo below divide by zero. From top 100 to bottom 125 with spacing 10 there are 3
    // rows, at 105, 115 and 124 (125 held back to the last pixel row); row 3 starts again at 105.
    const int rows = std::max(1, (box.bottom - box.top + spacing - 1) / spacing);
    return std::min(box.top + spacing / 2 + row % rows * spacing, box.bottom - 1);
}

bool shows_colour(const Screenshot& shot, int left, int top, int right, int bottom, std::uint32_t rgb)
{
    // The right and bottom edges are exclusive, so a rectangle without width or height shows
    // nothing.
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (near_colour(shot.rgb(x, y), rgb))
                return true;
    return false;
}

AppSettings developer_start_at(const std::string& level_id)
{
    return {{"debug/@cheating", "1"}, {"debug/@start_level_id", level_id}, {"tutor/@teach_time_interval_min", "1000"}};
}

// The playback has to start from what the recording started from: the player's files, which a
// recording changes, and the settings given to `RecordedRun::record`.
void developer_copy(GameCopy& copy, const AppSettings& settings)
{
    copy.take_player_files(player_folder(), player_folder_below_app_data());
    copy.set_app_config(settings);
}

InputScript past_the_logos()
{
    InputScript script;
    script.when("the first logo", some_screen, 20).key(platform::VK_SPACE);
    return script;
}

InputScript returning_player()
{
    InputScript script = past_the_logos();
    script.when("the greeting", top_is<gui::MainMenuScreen>());
    return script;
}

InputScript first_player_named(const std::string& name)
{
    InputScript script = past_the_logos();
    script.when("the new player's name", top_is<gui::NewPlayerScreen>())
        .type(name)
        .key(platform::VK_RETURN);
    return script;
}

InputScript first_start_named(const std::string& name)
{
    InputScript script = first_player_named(name);
    script.when("the greeting", top_is<gui::MainMenuScreen>());
    return script;
}

InputScript& leave(InputScript& script)
{
    // The pointer leaves the button before the screenshot, which then shows it over no control.
    // The wait is for `settled`, not just `top_is`, so that Return reaches a dialog that already
    // takes input.
    return script.click(kMenuX, kExitY)
        .move(kRestX, kRestY)
        .when("the question", settled<gui::ConfirmCloseGameScreen>())
        .screenshot()
        .press(platform::VK_RETURN);
}

bool level_running(vantr::game::GameApp& app)
{
    // A lesson lies on top as a screen of its own, so this is false while one is shown, even if
    // the level beneath is prepared.
    gui::GameScreen* level = top_as<gui::GameScreen>(app);
    return level && level->desktop().is_prepared() && level->desktop().is_enabled();
}

const gui::TutorTooltip* shown_lesson(vantr::game::GameApp& app)
{
    // Looks at the first control alone and does not ask whether its tooltip is still open;
    // `open_lesson_button` does.
    const gui::EmptyScreen* lesson = top_as<gui::EmptyScreen>(app);
    if (!lesson || lesson->controls().empty())
        return nullptr;
    return dynamic_cast<const gui::TutorTooltip*>(lesson->controls().front().get());
}

// Tooltips are tried in the order of the screen's controls, so once the first is closed the next
// call gives the button of the second.
const vantr::lumora::Control* open_lesson_button(vantr::game::GameApp& app)
{
    // A lesson may show several tooltips, each closed by its own button.
    if (const gui::EmptyScreen* lesson = top_as<gui::EmptyScreen>(app))
        for (const auto& control : lesson->controls())
            if (const auto* tooltip = dynamic_cast<const gui::TutorTooltip*>(control.get()))
                if (tooltip->is_visible() && tooltip->is_enabled())
                    return &tooltip->ok_button();
    return nullptr;
}

InputScript& close_the_lesson(InputScript& script, const std::string& what)
{
    return script.when(what, [](vantr::game::GameApp& app) { return shown_lesson(app) != nullptr; })
        .click_on([](vantr::game::GameApp& app) {
            // Looked up again, since the lesson the wait saw may be gone when the click is due;
            // the click then goes to the screen's corner.
            const gui::TutorTooltip* lesson = shown_lesson(app);
            return lesson ? middle(lesson->ok_button()) : vantr::math::Point2<int>(0, 0);
        });
}

InputScript& answer_lessons(InputScript& script)
{
    return script.answer_while_waiting(
        [](vantr::game::GameApp& app) {
            // Without an open tooltip the place lies outside the screen, where no button can be.
            const vantr::lumora::Control* ok = open_lesson_button(app);
            return ok ? middle(*ok) : vantr::math::Point2<int>(-1, -1);
        },
        kLessonComingIn);
}

InputScript& into_the_running_level(InputScript& script)
{
    script.when("the level running", level_running)
        .when("the level or a lesson come in",
              [coming_in = std::make_shared<int>(0)](vantr::game::GameApp& app) {
                  // Counts the checks in a row that see a lesson: the 30th ends the wait, while a
                  // lesson gone after 12 sets the count back to 0. The count is shared by copies
                  // of the condition and stays at 30 after success, so a script used again would
                  // take its next lesson for one already in. A script is therefore built anew for
                  // each recording.
                  if (shown_lesson(app) != nullptr)
                      return ++*coming_in >= kLessonComingIn;
                  *coming_in = 0;
                  // Without a lesson the running level ends the wait at once.
                  return level_running(app);
              },
              0)
        .click_on([](vantr::game::GameApp& app) {
            // If the wait ended on the level itself there is nothing to close, and the place lies
            // outside the screen.
            const gui::TutorTooltip* lesson = shown_lesson(app);
            return lesson ? middle(lesson->ok_button()) : vantr::math::Point2<int>(-1, -1);
        });
    // One may come in as the click above goes, none being there to close.
    return answer_lessons(script).when("the level running", level_running, 0);
}

InputScript& leave_the_level(InputScript& script)
{
    return into_the_running_level(script)
        .key(platform::VK_ESCAPE)
        .when("the break menu", settled<gui::GameBreakScreen>(), 5)
        .click_on([](vantr::game::GameApp& app) {
            // Counted from 0, so 2 is the exit.
            gui::GameBreakScreen* menu = top_as<gui::GameBreakScreen>(app);
            // Its buttons: continue, options, exit.
            return menu ? middle(menu->button(2)) : vantr::math::Point2<int>(0, 0);
        });
}

InputScript& through_the_closing_transition(InputScript& script, int x, int y)
{
    // The stages stand in the order the transition goes through them: a wait for one already past
    // would not end.
    for (const gui::ScalingGameScreen::State state :
         {gui::ScalingGameScreen::kPanelLeaving, gui::ScalingGameScreen::kScaling, gui::ScalingGameScreen::kComplete})
        script
            .when("the transition's stage",
                  [state](vantr::game::GameApp& app) {
                      // `state` is captured by value because the condition is called when the
                      // script runs, after this loop has ended.
                      const gui::ScalingGameScreen* scaling = top_as<gui::ScalingGameScreen>(app);
                      return scaling && scaling->state() == state;
                  },
                  10)
            .click(x, y);
    return script;
}

std::map<std::string, std::string> player_files(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> files;
    if (!fs::exists(folder / "saves"))
        return files;
    // The keys keep the "saves" part: a file at saves/a/b below the folder is filed under
    // "saves/a/b". Folders themselves get no entry.
    for (const auto& entry : fs::recursive_directory_iterator(folder / "saves"))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = testsupport::read_file(entry.path());
    return files;
}

std::string saved_level(const std::map<std::string, std::string>& files, const std::string& level_id)
{
    // The whole file name has to match, so "1;2" does not find "level_1;20". With several matches
    // the first in the order of the paths is taken, and an empty file looks the same as none.
    for (const auto& [name, bytes] : files)
        if (std::filesystem::path(name).filename() == "level_" + level_id)
            return bytes;
    return {};
}

void expect_same_playback(GameCopy& copy, const RecordedRun& run, const std::string& demo)
{
    EXPECT_EQ(copy.run("-play -fastforward -demofile='" + demo + "'"), 0) << testsupport::read_file(copy.output());
    EXPECT_EQ(copy.update_count(), run.updates) << testsupport::read_file(copy.output());
    const std::vector<std::string> shots = copy.screenshots();
    // A different number ends the check here, before the loop could index past the shorter list.
    ASSERT_EQ(shots.size(), run.screenshots.size());
    // Compared inside EXPECT_TRUE so that a difference does not print the bytes of two PNG files.
    for (size_t i = 0; i < shots.size(); ++i)
        EXPECT_TRUE(shots[i] == run.screenshots[i]) << "screenshot " << i + 1 << " differs";
}

void expect_clean_playback(GameCopy& copy, const RecordedRun& run, const std::string& demo)
{
    // A fatal failure in there returns from that function alone, so the logs are checked all the
    // same.
    expect_same_playback(copy, run, demo);
    expect_clean_logs(copy, run);
}

void expect_playbacks_in_both_drawings(GameCopy& copy, const RecordedRun& run, const std::string& demo,
                                       RecordingChild& drawn_otherwise_by)
{
    // Under the sanitizers the software 3D device draws a long level for
    // over ten minutes: their build checks the first playback (and its
    // leaks), and the optimised build both drawings.
    if (kSanitizedBuild) {
        // `drawn_otherwise_by` is not asked here, and its destructor ends it without a recording.
        expect_clean_playback(copy, run, demo);
        return;
    }
    // The start of the first recording, as the copy holds it before it
    // plays, drawn the other way.
    GameCopy other;
    other.take_player_files(copy.user_data(""), "");
    // Files already in the new copy's folder are overwritten, so both copies run with the same
    // configuration.
    fs::copy(fs::path(copy.file("config")), fs::path(other.file("config")),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Without a switched configuration both recordings would draw alike. This comes before the
    // player's folder is touched, so returning here leaves it as it was.
    ASSERT_GT(draw_otherwise(other.user_data("")), 0) << "a player's configuration to switch";

    // Recorded again from there; the player's folder is given back as the
    // first recording left it, for the runs that go on from it.
    testsupport::TempDir left;
    const fs::path folder = player_folder();
    fs::copy(folder, left.path(), fs::copy_options::recursive);
    // Empties the folder before copying: files of the first recording would otherwise become part
    // of the second one's start, and `fs::copy` without an overwrite option fails on a file that
    // exists.
    const auto fill_player_folder = [&folder](const fs::path& from) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            fs::remove_all(entry.path());
        fs::copy(from, folder, fs::copy_options::recursive);
    };
    fill_player_folder(other.user_data(player_folder_below_app_data()));
    // The same file name in the other copy's folder, so the second recording does not overwrite
    // the first.
    const std::string other_demo = other.file(fs::path(demo).filename().string());
    const RecordedRun drawn_otherwise = drawn_otherwise_by.record(other_demo);
    // `record` returns after the child has ended, so nothing of it still writes here. The folder
    // is restored before the assertion below, which may leave the function.
    fill_player_folder(left.path());
    ASSERT_TRUE(drawn_otherwise.script_done) << "drawn the other way: " << drawn_otherwise.failure;
    // The end and the number of screenshots have to agree between the drawing modes; the pictures
    // and the count of updates may differ and are not compared.
    EXPECT_EQ(drawn_otherwise.exit_code, run.exit_code) << "drawn the other way";
    EXPECT_EQ(drawn_otherwise.screenshots.size(), run.screenshots.size()) << "drawn the other way";

    // Both play at once: a long run's playbacks take no longer together
    // than one alone.
    std::future<void> played_otherwise = std::async(std::launch::async, [&] {
        // A trace holds for the thread that sets it, so it has to be set in here to mark this
        // playback's failures.
        SCOPED_TRACE("drawn the other way");
        expect_clean_playback(other, drawn_otherwise, other_demo);
    });
    expect_clean_playback(copy, run, demo);
    // Waits for the other playback and rethrows an exception it ended with.
    played_otherwise.get();
}

} // namespace maintest
