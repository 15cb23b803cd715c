// The game's first runs end to end: a player's input scripted through the
// real application and recorded, with screenshots at the checkpoints; the
// recording played back by the game executable headless must end at the
// same update with byte-identical screenshots.

#include "GameCopy.h"
#include "InputScript.h"
#include "LogoLayout.h"
#include "RecordedRun.h"
#include "RecordingChild.h"
#include "RunSteps.h"
#include "Screenshot.h"

#include "gui/app/ScreenSystem.h"
#include "gui/menus/ConfirmRemovePlayerScreen.h"
#include "gui/menus/LoadingScreen.h"
#include "gui/menus/MainMenuScreen.h"
#include "gui/menus/NewPlayerScreen.h"
#include "gui/menus/OptionsScreen.h"
#include "gui/menus/SelectPlayerScreen.h"
#include "main/GameApp.h"
#include "platform/system/CodePage.h"
#include "platform/window/KeyTable.h"

#include "core/Profiles.h"

#include <gtest/gtest.h>

#include <regex>

namespace fs = std::filesystem;
using namespace maintest;
namespace gui = vantr::game::gui;

namespace {

// The demo art's warm orange (the loading bar).
bool orange(uint32_t rgb)
{
    const int red = static_cast<int>(rgb >> 16);
    const int blue = static_cast<int>(rgb & 0xFF);
    return red > 120 && red - blue > 60;
}

// The names in a player folder's profiles file, read from a copy.
std::vector<std::string> profile_names(const fs::path& player)
{
    testsupport::TempDir scratch;
    const fs::path copy = scratch.path() / "profiles.dat";
    fs::copy_file(player / "saves" / "profiles.dat", copy);
    std::vector<std::string> names;
    {
        vantr::game::core::Profiles profiles;
        profiles.load(copy.string().c_str());
        for (unsigned i = 0; i < profiles.size(); ++i)
            names.push_back(profiles.at(i)->name());
    }
    return names;
}

// The value of a key ("screen/@custom_cursors") in the player's user
// configuration; empty when it is not there.
std::string user_setting(const fs::path& player, const std::string& element, const std::string& attribute)
{
    const std::string text = testsupport::read_file(player / "config" / "config_user.cfg.xml");
    std::smatch match;
    const std::regex pattern("<" + element + "\\b[^>]*\\b" + attribute + "=\"([^\"]*)\"");
    return std::regex_search(text, match, pattern) ? match[1].str() : "";
}

// What the first start leaves: the player, statistics, and the options.
void expect_first_start_files(const fs::path& player)
{
    EXPECT_EQ(profile_names(player), std::vector<std::string>{"Ann"});
    EXPECT_FALSE(testsupport::read_file(player / "saves" / "stats.dat").empty());
    EXPECT_EQ(user_setting(player, "profiles", "last_logged"), "Ann");
    EXPECT_EQ(user_setting(player, "screen", "custom_cursors"), "0");
    const std::string music = user_setting(player, "music", "volume");
    ASSERT_FALSE(music.empty());
    EXPECT_GT(std::stoi(music), 70) << "the music louder";
}

} // namespace

TEST(StartRuns, ClosingTheWindowWhileTheGameLoadsEndsItAtOnce)
{
    maintest::start_afresh();
    GameCopy copy;
    copy.take_player_files(maintest::player_folder(), maintest::player_folder_below_app_data());
    const std::string demo = copy.file("loading.dmo");
    InputScript script;
    script.when("the first logo", some_screen, 150)
        .screenshot()
        .key(platform::VK_SPACE)
        .when("the loading screen", top_is<gui::LoadingScreen>(), 25)
        .screenshot()
        .close();
    const RecordedRun run = RecordedRun::record(std::move(script), demo);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_LE(run.updates, run.script_done_update + 1) << "no confirmation: the game ends at once";
    ASSERT_EQ(run.screenshots.size(), 2u);

    const Screenshot logo(run.screenshots[0]);
    ASSERT_EQ(logo.width(), 1024);
    expect_first_logo_centred([&logo](int x, int y) { return logo.rgb(x, y); });
    const Screenshot loading(run.screenshots[1]);
    EXPECT_TRUE(orange(loading.rgb(250, 410))) << std::hex << loading.rgb(250, 410) << ": the bar's left part";
    EXPECT_EQ(loading.rgb(780, 410), loading.rgb(780, 200)) << "its right part not yet revealed";

    expect_clean_playback(copy, run, demo);
}

// The 3D device draws the frame: the screenshot shows it all the same.
TEST(StartRuns, AScreenshotWith3DOnShowsTheFrame)
{
    maintest::start_afresh(true);
    testsupport::TempDir scratch;
    bool accelerated = false;
    InputScript script;
    script
        .when("the first logo",
              [&accelerated](vantr::game::GameApp& app) {
                  accelerated = app.Is3DAccelerated();
                  return some_screen(app);
              },
              150)
        .screenshot()
        .close();
    const RecordedRun run = RecordedRun::record(std::move(script), scratch.file("3d.dmo"));
    ASSERT_TRUE(run.script_done) << run.failure;
    ASSERT_TRUE(accelerated);
    ASSERT_EQ(run.screenshots.size(), 1u);
    const Screenshot logo(run.screenshots[0]);
    ASSERT_EQ(logo.width(), 1024);
    expect_first_logo_centred([&logo](int x, int y) { return logo.rgb(x, y); });
}

TEST(StartRuns, AFirstStartAsksANameGreetsItTakesTheOptionsAndLeavesThroughTheQuestion)
{
    maintest::start_afresh();
    GameCopy copy;
    copy.take_player_files(maintest::player_folder(), maintest::player_folder_below_app_data());
    const std::string demo = copy.file("first.dmo");
    const auto make_script = [] {
        InputScript script = first_start_named("Ann");
        script.move(kRestX, kRestY)
            .screenshot()
            .click(kMenuX, kOptionsY)
            .when("the options", top_is<gui::OptionsScreen>())
            .click(308, 450) // custom cursors off
            .drag(602, 220, 692) // the music louder
            .move(kRestX, kRestY)
            .screenshot()
            .click(512, 578) // OK
            .when("the menu again", top_is<gui::MainMenuScreen>());
        leave(script);
        return script;
    };
    RecordingChild drawn_otherwise(make_script);
    const RecordedRun run = RecordedRun::record(make_script(), demo);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    ASSERT_EQ(run.screenshots.size(), 3u);
    expect_first_start_files(maintest::player_folder());

    const Screenshot menu(run.screenshots[0]);
    EXPECT_TRUE(shows_colour(menu, 392, 136, 632, 170, 0xFAEBBE)) << "the greeting in its colour";
    const uint32_t button = menu.rgb(410, 205); // play, beside its caption
    EXPECT_EQ(menu.rgb(410, 429), button) << "options: the same look";
    EXPECT_NE(menu.rgb(410, 317), button) << "the gallery, disabled while empty";
    EXPECT_NE(menu.rgb(300, 205), button) << "the background";
    const Screenshot options(run.screenshots[1]);
    const uint32_t thumb = options.rgb(545, 280); // the sound's
    EXPECT_EQ(options.rgb(692, 220), thumb) << "the music's thumb where it was dragged";
    EXPECT_NE(options.rgb(602, 220), thumb);

    // The close question comes in on a wave with 3D and at once without.
    expect_playbacks_in_both_drawings(copy, run, demo, drawn_otherwise);
    expect_first_start_files(copy.user_data(maintest::player_folder_below_app_data()));
}

// The new player's name is Cyrillic, kept in the game's code page, and the
// copy plays back in a folder of his own named after him, which the log of
// the playback names: its text goes through the code page to the log.
TEST(StartRuns, ASecondStartLogsInLogsOffAddsAPlayerAndRemovesTheFirst)
{
    maintest::start_afresh();
    InputScript first = first_start_named("Ann");
    {
        GameCopy scratch;
        ASSERT_TRUE(RecordedRun::record(std::move(leave(first)), scratch.file("first.dmo")).script_done);
    }
    const std::string boris = "\u0411\u043e\u0440\u0438\u0441";
    const std::string typed = platform::utf8_to_ansi(boris);
    GameCopy copy(boris);
    copy.take_player_files(maintest::player_folder(), maintest::player_folder_below_app_data());
    const std::string demo = copy.file("second.dmo");
    InputScript script = returning_player();
    script.move(kRestX, kRestY)
        .screenshot()
        .click(kMenuX, kLogOffY)
        .when("the players", top_is<gui::SelectPlayerScreen>())
        .click(622, 478) // a new player
        .when("the new player's name", top_is<gui::NewPlayerScreen>())
        .type(boris)
        .key(platform::VK_RETURN)
        .when("the greeting of the new player", top_is<gui::MainMenuScreen>())
        .move(kRestX, kRestY)
        .screenshot()
        .click(kMenuX, kLogOffY)
        .when("the players again", top_is<gui::SelectPlayerScreen>())
        .click(360, 224) // the first row: Ann
        .click(512, 548) // remove the player
        .when("the removal question", top_is<gui::ConfirmRemovePlayerScreen>())
        .move(kRestX, kRestY)
        .screenshot()
        .key(platform::VK_RETURN)
        .when("the players without Ann", top_is<gui::SelectPlayerScreen>(), 20)
        .key(platform::VK_ESCAPE)
        .when("the menu", top_is<gui::MainMenuScreen>());
    leave(script);
    const RecordedRun run = RecordedRun::record(std::move(script), demo);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    ASSERT_EQ(run.screenshots.size(), 4u);
    const auto expect_only_boris = [&typed](const fs::path& player) {
        EXPECT_EQ(profile_names(player), std::vector<std::string>{typed});
        EXPECT_EQ(user_setting(player, "profiles", "last_logged"), typed);
    };
    expect_only_boris(maintest::player_folder());

    const Screenshot ann(run.screenshots[0]);
    const Screenshot greeted(run.screenshots[1]);
    EXPECT_TRUE(shows_colour(ann, 392, 136, 632, 170, 0xFAEBBE)) << "Ann greeted, logged in by herself";
    EXPECT_TRUE(shows_colour(greeted, 392, 136, 632, 170, 0xFAEBBE)) << "Boris greeted";
    bool other_name = false;
    for (int x = 392; x < 632 && !other_name; ++x)
        for (int y = 136; y < 170 && !other_name; ++y)
            other_name = ann.rgb(x, y) != greeted.rgb(x, y);
    EXPECT_TRUE(other_name) << "another name in the greeting";
    const Screenshot question(run.screenshots[2]);
    EXPECT_TRUE(shows_colour(question, 400, 360, 624, 400, 0xFFFFA0)) << "the name of the player to remove";

    expect_clean_playback(copy, run, demo);
    expect_only_boris(copy.user_data(maintest::player_folder_below_app_data()));
    EXPECT_NE(testsupport::read_file(copy.file("game.log")).find("/" + boris + "/data/"), std::string::npos)
        << "the player's folder named in the log as UTF-8";
}

// The property files come packed in the archive, and the game writes them
// back as loose files beside it when it ends. What a developer changed in
// those is what the next run reads, and writes back again, instead of the
// packed values.
TEST(StartRuns, APropertyEditWrittenBesideTheArchiveIsReadAndKeptByTheNextRun)
{
    maintest::start_afresh();
    const testsupport::TempDir fresh;
    fs::copy(maintest::player_folder(), fresh.path() / "player", fs::copy_options::recursive);
    GameCopy copy;
    copy.take_player_files(fresh.path() / "player", maintest::player_folder_below_app_data());
    const std::string demo = copy.file("properties.dmo");
    InputScript script = first_start_named("Ann");
    leave(script);
    const RecordedRun run = RecordedRun::record(std::move(script), demo);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;

    const std::vector<std::string> files = {copy.file("data/properties.xml"), copy.file("data/properties_en.xml")};
    expect_clean_playback(copy, run, demo);
    for (const std::string& file : files) {
        ASSERT_TRUE(fs::exists(file)) << file << " written at the end";
        testsupport::write_file(file, testsupport::read_file(file) + "<developer_note text=\"kept\"/>\r\n");
    }
    copy.take_player_files(fresh.path() / "player", maintest::player_folder_below_app_data());
    fs::remove_all(copy.file("cache")); // the first playback's screenshot
    expect_clean_playback(copy, run, demo);
    for (const std::string& file : files)
        EXPECT_NE(testsupport::read_file(file).find("<developer_note\r\n  text=\"kept\"\r\n/>"), std::string::npos)
            << file << ":\n" << testsupport::read_file(file);
}
