// The game's application in the test's process: when the loop ends, what a
// close of the window does at each stage, and what the end writes.

#include "GameInProcess.h"
#include "LoadingWait.h"
#include "RecordedRun.h"

#include "core/CampaignPlayer.h"
#include "core/LevelLocation.h"
#include "core/Profile.h"
#include "core/Profiles.h"
#include "core/SingleSession.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/menus/ConfirmCloseGameScreen.h"
#include "gui/menus/LoadingScreen.h"
#include "gui/menus/NewPlayerScreen.h"
#include "logic/GamePacketSender.h"
#include "main/GameApp.h"
#include "main/ProductProperties.h"
#include "platform/window/KeyTable.h"
#include "platform/window/WindowMessage.h"
#include "platform/files/Folders.h"
#include "support/ProcessLog.h"
#include "support/TempDir.h"
#include "vantr/LogChannel.h"
#include "lumora/ConfigDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using vantr::game::GameApp;
namespace gui = vantr::game::gui;

// Only the name and version are filled in; the other properties keep their defaults.
ProductProperties product()
{
    ProductProperties properties;
    properties.mProductName = "Vantrel.GameApp";
    properties.mProductVersion = "1";
    return properties;
}

// The game set up as its entry sets it up, in the test's program folder,
// recording the game actions 36 and 42.
class TestGame : public GameApp
{
public:
    // The parsed flag is set by hand, so the test's own process arguments are not what the game
    // starts from. The folder path is copied out of `env` as a string.
    explicit TestGame(const maintest::GameInProcess& env) : GameApp(product())
    {
        mProgramFolder = env.folder.path().string();
        mCommandLineParsed = true;
    }
    // InitApp() has to come first: session() is reached through the screen system, which does not
    // exist before it. The handlers capture `this`, so the object must stay where it is while the
    // session can send actions.
    void start()
    {
        InitApp();
        for (int id : {36, 42})
            session().packets_sender().subscribe(id, [this](vantr::game::logic::GameAction& action) {
                actions.push_back(action.id);
            });
    }
    void run_updates(int count)
    {
        // The target is absolute: at update 20 a count of 10 runs to 30. A shutdown ends the loop
        // early, so fewer updates may have run on return.
        const int end = mUpdateCount + count;
        while (mUpdateCount < end && !mShutdown)
            RunUntilUpdate();
    }
    // Runs until `ready` holds, for at most a bound of updates of the game's
    // own: those spent waiting for a loading thread do not count.
    void run_updates_until(const std::function<bool()>& ready)
    {
        // `ready` is tested before each update, so nothing runs if it already holds. Giving up
        // after 3000 counted updates or on a shutdown is silent, so callers must check the
        // condition again afterwards.
        for (int counted = 0; counted < 3000 && !ready() && !mShutdown;) {
            if (!maintest::loading_thread_busy(*this))
                ++counted;
            run_updates(1);
        }
    }
    vantr::game::core::SingleSession& session() { return *game_screen_system()->session_controller()->session(); }
    // Null while the stack is empty, as it is between start() and the first updates.
    vantr::screens::Screen* top() { return game_screen_system()->top_screen(); }

    // The ids in order of arrival; the tests compare the sequence, so 36 must come before 42.
    std::vector<int> actions;
};

} // namespace

TEST(GameApp, TheLoopEndsOnTheExitRequestOrOnAnEmptyStackOnceTheFirstControllerStarted)
{
    maintest::GameInProcess env;
    {
        TestGame exiting(env);
        exiting.start();
        // The log is open before the count starts.
        vantr::LogChannel::unnamed_info().entry() << "exit next" << std::endl;
        const testsupport::ProcessLog log;
        // No update runs between this call and the checks below, so the log line, the quit flag
        // and both actions must come from do_exit() itself.
        exiting.do_exit();
        EXPECT_EQ(log.count("GameApp::do_exit()\n"), 1u) << "a line of its own: " << log.added();
        EXPECT_TRUE(exiting.should_quit());
        EXPECT_EQ(exiting.actions, (std::vector<int>{36, 42}));
    }
    TestGame app(env);
    app.start();
    ASSERT_TRUE(app.game_screen_system()->empty());
    EXPECT_FALSE(app.should_quit()) << "an empty stack before the first tick ends nothing";
    app.run_updates(10);
    ASSERT_TRUE(app.game_screen_system()->ready());
    EXPECT_NE(app.top(), nullptr) << "the logos";
    EXPECT_FALSE(app.should_quit());
    // The pop takes effect only in a later update. Until then the logos still count as being on
    // the stack and the loop goes on.
    app.game_screen_system()->pop_screen();
    EXPECT_FALSE(app.should_quit()) << "a pop still queued";
    app.run_updates(10);
    EXPECT_TRUE(app.mShutdown) << "the stack became empty";
}

TEST(GameApp, ClosingAsksOnceAndOnlyOnceTheGameRuns)
{
    maintest::GameInProcess env;
    {
        TestGame app(env);
        // True lets the window close; false means that the game has taken the request over and
        // goes on running.
        EXPECT_TRUE(app.on_close_request()) << "no screen system yet: closes at once";
    }
    TestGame app(env);
    app.start();
    app.run_updates(10);
    ASSERT_NE(app.top(), nullptr) << "the logos";
    EXPECT_FALSE(app.on_close_request());
    // The question reaches the top of the stack only through updates, so the cast below would fail
    // straight after the request.
    app.run_updates(5);
    auto* confirm = dynamic_cast<gui::ConfirmCloseGameScreen*>(app.top());
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(app.on_close_request()) << "already asking";
    app.run_updates(5);
    EXPECT_EQ(app.top(), confirm) << "no second question";
    EXPECT_TRUE(app.actions.empty());

    // Confirming marks the game as exiting and sends both actions within the call, while mShutdown
    // is set only by the updates that follow.
    confirm->on_forward();
    EXPECT_TRUE(app.exiting());
    EXPECT_EQ(app.actions, (std::vector<int>{36, 42}));
    app.run_updates(5);
    EXPECT_TRUE(app.mShutdown);
}

TEST(GameApp, ClosingDuringALevelHoldsItBehindTheQuestionUntilCancelled)
{
    // A first start: no player that an earlier run of this process made.
    maintest::start_afresh();
    maintest::GameInProcess env;
    TestGame app(env);
    app.start();
    // The logos skipped; the level's pictures are there once the first start
    // asks a name.
    app.run_updates(20);
    // The key goes straight to the screen system, not through the window's message queue.
    app.game_screen_system()->handle_message(platform::WM_KEYDOWN, platform::VK_SPACE, 0);
    app.game_screen_system()->handle_message(platform::WM_KEYUP, platform::VK_SPACE, 0);
    app.run_updates_until([&] { return dynamic_cast<gui::NewPlayerScreen*>(app.top()) != nullptr; });
    ASSERT_NE(dynamic_cast<gui::NewPlayerScreen*>(app.top()), nullptr);
    auto ann = std::make_shared<vantr::game::core::Profile>("Ann");
    app.profiles().add(ann);
    app.session().set_current_profile(ann);
    // Ann has learned the tutor's lessons: none comes between the level and
    // the question.
    for (std::size_t lesson = 0; lesson <= 30; ++lesson)
        app.session().player()->set_lesson_learned(lesson);
    // The test keeps its own share of the level, so the `desktop` reference below stays valid
    // whatever the screen stack does, until level.reset().
    auto level = std::make_shared<gui::GameScreen>(
        app.game_screen_system(), vantr::game::core::LevelLocation(vantr::InternedString("0;1"), "hall"));
    app.game_screen_system()->session_controller()->push_screen(level);
    gui::GameDesktop& desktop = level->desktop();
    // Being on top is not enough: the desktop must also be prepared and enabled before the level
    // counts as running.
    app.run_updates_until(
        [&] { return desktop.is_prepared() && desktop.is_enabled() && app.top() == level.get(); });
    ASSERT_EQ(app.top(), level.get()) << "the level runs";
    ASSERT_FALSE(desktop.is_paused());

    EXPECT_FALSE(app.on_close_request());
    // The level is held within the close request itself, before any update has brought up the
    // question.
    EXPECT_TRUE(desktop.is_paused());
    app.run_updates(5);
    // The cast to a reference throws if another screen is on top, so the test fails here instead
    // of calling through a null pointer.
    dynamic_cast<gui::ConfirmCloseGameScreen&>(*app.top()).on_back();
    EXPECT_FALSE(desktop.is_paused()) << "cancelled: the level goes on";

    app.run_updates(5);
    ASSERT_EQ(app.top(), level.get());
    // A cancelled question does not use up the request: closing again asks again, and this time it
    // is confirmed.
    EXPECT_FALSE(app.on_close_request());
    app.run_updates(5);
    dynamic_cast<gui::ConfirmCloseGameScreen&>(*app.top()).on_forward();
    EXPECT_TRUE(desktop.is_paused()) << "confirmed: the level stays held until the end";
    EXPECT_TRUE(app.exiting());
    // The level screen goes while the recorder of its last action lives.
    app.game_screen_system()->pop_all_screens();
    // The level is let go here and not left to the end of `app`: `actions` belongs to TestGame and
    // is destroyed before the GameApp base, so an action sent during the base's teardown would
    // reach a dead vector.
    level.reset();
    app.game_screen_system()->session_controller()->clear_live_screens();
}

TEST(GameApp, ClosingDuringTheLoadingScreenEndsAtOnceWithoutActions)
{
    maintest::GameInProcess env;
    TestGame app(env);
    app.start();
    app.run_updates(10);
    gui::SessionControllerBase& controller = *app.game_screen_system()->session_controller();
    // The pop and the push are made with no update between them. An update there could find the
    // stack empty, which ends the loop.
    app.game_screen_system()->pop_screen();
    app.game_screen_system()->push_screen(controller.loading_screen("menu/loading"));
    app.run_updates(10);
    ASSERT_NE(dynamic_cast<gui::LoadingScreen*>(app.top()), nullptr);
    EXPECT_TRUE(app.on_close_request());
    EXPECT_TRUE(app.actions.empty());
}

TEST(GameApp, TheEndWritesTheStatisticsAndTheUserConfiguration)
{
    maintest::GameInProcess env;
    // Both paths are declared outside the block because the files are checked after the
    // application is destroyed, when it can no longer be asked for them.
    std::string stats;
    std::string user_config;
    {
        TestGame app(env);
        app.start();
        stats = app.stats_path();
        std::replace(stats.begin(), stats.end(), '\\', '/');  // the file layer's separators
        user_config = app.user_config_path();
        // A statistics file left by an earlier run would satisfy the check below, so it goes
        // first; removing a file that does not exist is no error.
        std::filesystem::remove(stats);
        EXPECT_EQ(app.data_folder(), "data/") << "the default \"Data/\" normalised";
        EXPECT_EQ(app.data_path("skin_en.xml"), "data/skin_en.xml");
        EXPECT_EQ(app.language(), "en");
        EXPECT_EQ(app.publisher_folder(), "Quorvanel");
        app.run_updates(3);
    }
    EXPECT_TRUE(std::filesystem::exists(stats)) << stats;
    // The search runs on the path with its separators already turned to slashes; the folder name
    // holds none, so it matches either way.
    EXPECT_NE(stats.find("Quorvanel"), std::string::npos) << "below the publisher's folder";
    EXPECT_TRUE(std::filesystem::exists(user_config)) << user_config;
}
