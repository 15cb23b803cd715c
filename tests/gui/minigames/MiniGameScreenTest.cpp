// The mini-game host on the demo data, driven by window message records
// through the mini-game driver, with a double in place of the hosted game:
// the order of its callbacks, pausing behind other screens and out of
// focus, its keys, cursors, the falling-lines progress bar and shuffle
// question, the play time, and its failures.

#include "support/MiniGameDriver.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/SingleSession.h"
#include "gui/app/CursorManager.h"
#include "minigames/common/FroblinHostView.h"
#include "gui/minigames/MiniGameScreen.h"
#include "gui/minigames/MiniGameTypeTable.h"
#include "gui/app/ScreenSystem.h"
#include "minigames/common/TestableMiniGame.h"
#include "gui/menus/FroblinNeedShuffleScreen.h"
#include "gui/menus/GamePauseScreen.h"
#include "gui/menus/MiniGameCompleteScreen.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "lumora/ConfigDocument.h"
#include "lumora/gui/BasicScreen.h"
#include "lumora/gui/ImageCheckButton.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/MiniGameBase.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using testsupport::MiniGameDriver;
using testing::ElementsAre;
using testing::HasSubstr;
using namespace vantr::game::gui;

namespace {

// Runs the mini-game host over a DoubleGame that set_minigame_double puts in place of the real
// one. A test sets plain fields on the double, such as complete, stuck or cursor_kind, moves the
// driver on by ticks and input, and then looks at the top screen, at log (calls that reached the
// game) and at actions (ids of the subscribed packets). open() must install the double before it
// builds the driver, because building the driver creates the game. TearDown goes the other way
// round, and tests that loop over cases call it themselves between two opens.
constexpr int kSpace = 0x20;
constexpr int kEnter = 0x0D;
constexpr int kEscape = 0x1B;
constexpr int kC = 0x43;
constexpr int kP = 0x50;

// Records what the host asks of it; complete, stuck and cursor are the test's.
class DoubleGame : public vantr::lumora::MiniGameBase, public FroblinHostView, public TestableMiniGame
{
public:
    // The log is held by reference and belongs to the fixture, so the fixture has to outlive the
    // game. It is declared there before the driver, and TearDown drops the driver first.
    explicit DoubleGame(std::vector<std::string>& log) : m_log(log) {}

    void init(std::shared_ptr<vantr::lumora::MiniGameSettingsBase>) override {}
    void reset() override {}
    void draw(Vorn::Graphics*) override {}
    void on_select_press() override { m_log.push_back("select press"); }
    void on_select_release() override { m_log.push_back("select release"); }
    void on_context_press() override { m_log.push_back("context press"); }
    void on_context_release() override { m_log.push_back("context release"); }
    bool is_complete() override { return complete; }
    void on_update(float) override
    {
        // The count is how a test sees that a paused game gets no updates.
        ++updates;
        // The request is repeated on each update, so a new cursor_kind takes effect at the next
        // update that reaches the game.
        set_cursor(cursor_kind);
    }
    bool no_move_left() const override { return stuck; }
    void shuffle() override
    {
        ++shuffles;
        // After a shuffle the board has moves again; if stuck stayed true, no_move_left would go
        // on reporting a dead board after the question was answered.
        stuck = false;
    }
    unsigned int consumed_count() const override { return consumed; }
    // The falling-lines test sets consumed to this same 45, so the count equals the need and the
    // bar has 1.0 to move to.
    unsigned int num_consume_for_complete() const override { return 45; }
    void check() override { m_log.push_back("check"); }
    void set_testing(bool on) override { m_log.push_back(on ? "testing on" : "testing off"); }

    // Nothing in the double clears this flag, so the host finds the game complete on every later
    // look, and a test can tell whether it reacts once or repeatedly.
    bool complete = false;
    bool stuck = false;
    int cursor_kind = 0;
    int updates = 0;
    int shuffles = 0;
    unsigned int consumed = 0;

private:
    std::vector<std::string>& m_log;
};

class MiniGameHost : public testing::Test
{
protected:
    std::vector<std::string> log;
    std::vector<int> actions;
    // Not owned: the factory hands the unique_ptr on and keeps only this address. It is good from
    // open() until TearDown drops the driver.
    DoubleGame* game = nullptr;
    std::unique_ptr<MiniGameDriver> driver;

    // The type picks the table entry that the double stands in for, config holds pairs of
    // configuration path and value, and id names the catalogue entry to play.
    void open(const std::string& type, const MiniGameDriver::Config& config = {}, const std::string& id = "host_demo")
    {
        set_minigame_double(type, [this](const MiniGameContext&) {
            auto made = std::make_unique<DoubleGame>(log);
            game = made.get();
            return made;
        });
        driver = std::make_unique<MiniGameDriver>(type, id, config);
        // Only these two ids are recorded: 18 is expected on completion and 45 from the test
        // switch. A check on actions therefore says nothing about packets with other ids.
        for (int id_of_action : {18, 45})
            driver->session().packets_sender().subscribe(
                id_of_action, [this](vantr::game::logic::GameAction& action) { actions.push_back(action.id); });
    }
    void TearDown() override
    {
        // The driver goes first, while the log its game refers to is still there. In looping tests
        // this runs once more after the last case, when the reset of an empty pointer does
        // nothing.
        driver.reset();
        // The installed factory captures this fixture, so an empty one takes its place before the
        // fixture is gone.
        set_minigame_double("", {});
        vantr::lumora::user_config().load("");
    }

    template <class Screen>
    Screen* top() const
    {
        // Gives null both when there is no top screen and when the top screen is of another class,
        // so a null check alone does not tell the two apart.
        return dynamic_cast<Screen*>(driver->top());
    }
};

} // namespace

// open() is not called here, so no double is installed and the games' own readers meet the bad
// catalogues.
TEST_F(MiniGameHost, KeysOutsideTheTableAndAMissingOrDamagedCatalogueFailClearly)
{
    testsupport::TempDir damaged;
    // The text breaks off inside the size attribute, so the XML itself cannot be parsed. The case
    // below checks only the file name in front of the parser's own message.
    testsupport::write_file(damaged.file("mini_games.xml"),
                            "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                            "<mini_games>\n  <host_demo screen_skin_name=\"MiniGameScreen\"/>\n  <pipe_1 size=\"5");
    // Entries the games' readers refuse: the message names the file and the entry.
    testsupport::TempDir faulty;
    // One well-formed file serves three cases: the pipe reader stops at connection "Q", the
    // froblin reader at the count "many", and the gears reader at a host_demo entry that it cannot
    // use.
    testsupport::write_file(faulty.file("mini_games.xml"),
                            "<mini_games><pipe><elements><element0 id=\"tap\" connection0=\"Q\"/></elements></pipe>"
                            "<host_demo num_consume_for_complete=\"many\"/></mini_games>");
    const std::string faulty_entry = faulty.file("mini_games.xml") + ": mini-game \"host_demo\" of type ";
    struct Case
    {
        const char* type;
        MiniGameDriver::Config config;
        std::string message;
    };
    // Keys are case-sensitive: "Gears" is refused although the table has "gears". The messages are
    // compared as substrings, so an entry may give just the part that matters.
    const Case cases[] = {
        {"Gears", {}, "Incorrect mini-game type: Gears"},
        {"pipe", {{"levels/@dir", "nowhere"}}, "Could not load: nowhere/mini_games.xml"},
        {"pipe", {{"levels/@dir", damaged.path().string()}}, "mini_games.xml: "},
        {"pipe", {{"levels/@dir", faulty.path().string()}},
         faulty_entry + "\"pipe\": UNREACHABLE POINT REACHED: pipe/elements/element0/@connection0 \"Q\""},
        {"froblin", {{"levels/@dir", faulty.path().string()}},
         faulty_entry + "\"froblin\": Cannot convert value to UInt"},
        {"gears", {{"levels/@dir", faulty.path().string()}}, faulty_entry + "\"gears\": Gears game \"host_demo\""},
    };
    for (const Case& c : cases) {
        try {
            MiniGameDriver failing(c.type, "host_demo", c.config);
            // Reached only if the constructor did not throw. An exception of a type other than
            // runtime_error passes the catch below and fails the test through the framework.
            ADD_FAILURE() << c.type << " was built";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

TEST(MiniGameTypes, TheTableListsTheFourteenKeysInOrderWithTheGamesBuiltSoFar)
{
    std::vector<std::string> keys;
    std::vector<std::string> built;
    for (const MiniGameType& entry : minigame_types()) {
        keys.emplace_back(entry.key);
        // A key without a build function would still be listed in keys but not in built, which is
        // why the two lists are compared separately.
        if (entry.build)
            built.emplace_back(entry.key);
    }
    EXPECT_THAT(keys, ElementsAre("gears", "puzzle", "pipe", "froblin", "combination_lock", "board_recovery", "walk",
                                  "painter", "pipe_move", "radio", "associations", "carving", "pick_lock",
                                  "puzzle_rotation"));
    EXPECT_THAT(built, ElementsAre("gears", "puzzle", "pipe", "froblin", "combination_lock", "board_recovery", "walk",
                                   "painter", "pipe_move", "radio", "associations", "carving", "pick_lock",
                                   "puzzle_rotation"));
}

TEST_F(MiniGameHost, TheSkinComesFromTheCatalogueEntry)
{
    // An id that is not in the catalogue is no error here: the skin name stays empty and only the
    // "menu/" prefix is left.
    for (const auto& [id, skin] : {std::pair{"host_demo", "menu/MiniGameScreen"}, std::pair{"no_such_id", "menu/"}}) {
        open("pipe", {}, id);
        EXPECT_EQ(driver->host().skin_path(), skin) << id;
        EXPECT_TRUE(driver->host().playlist_random()) << "forced whatever the skin says";
        // Without this the next open() would build its driver while the old one still lived, since
        // the assignment destroys the old one only after the new one is made.
        TearDown();
    }
}

TEST_F(MiniGameHost, TheCloseButtonLeavesWithoutTheGameSeeingTheClick)
{
    open("pipe");
    driver->close();
    EXPECT_THAT(driver->events(), ElementsAre("close", "leave"));
    EXPECT_FALSE(driver->host_shown());
    EXPECT_TRUE(log.empty()) << "the button took the click";
    // Leaving is not completing, so action 18 must not be sent.
    EXPECT_TRUE(actions.empty());
}

TEST_F(MiniGameHost, CompletionShowsTheNoticeThenReportsBeforeThePops)
{
    open("pipe");
    bool host_still_shown = false;
    // The callback looks at the screen stack at the moment it is called, so true proves that the
    // report came before the pops. The flag starts as false, so a callback that never ran fails
    // the test as well.
    driver->host().set_on_complete([&] { host_still_shown = driver->system().top_screen() != nullptr; });
    driver->tick(3);
    EXPECT_EQ(top<MiniGameCompleteScreen>(), nullptr);
    game->complete = true;
    // Three ticks with the flag still set give the host several chances to report again, yet only
    // one action may arrive.
    driver->tick(3);
    auto* notice = top<MiniGameCompleteScreen>();
    ASSERT_NE(notice, nullptr);
    EXPECT_THAT(actions, ElementsAre(18)) << "once, though the game stays complete";
    driver->settle();
    driver->key(kEscape);
    driver->key(kEnter);
    driver->tick(2);
    EXPECT_EQ(top<MiniGameCompleteScreen>(), notice) << "only its button closes it";
    ASSERT_TRUE(driver->confirm_completion());
    EXPECT_TRUE(host_still_shown);
    EXPECT_FALSE(driver->host_shown());
}

TEST_F(MiniGameHost, TheJigsawHasTextsOfItsOwnOnTheNotice)
{
    for (const auto& [type, text] : {std::pair{"puzzle", L"The picture is whole again."},
                                     std::pair{"pipe", L"That one is done: on to the next."}}) {
        open(type);
        game->complete = true;
        driver->tick(2);
        auto* notice = top<MiniGameCompleteScreen>();
        ASSERT_NE(notice, nullptr) << type;
        EXPECT_EQ(notice->title_spot().text(), L"Well done!");
        EXPECT_EQ(notice->text_spot().text(), text);
        TearDown();
    }
}

TEST_F(MiniGameHost, ButtonsReachTheGameOnlyWhileItIsNotComplete)
{
    // With automatic completion off, no notice covers the host when complete is set, so the second
    // click really tests that the host holds it back. Had it gone through, the log would have six
    // entries instead of four.
    open("pipe", {{"debug/@disable_auto_mission_complete", "1"}});
    driver->click(500, 400);
    driver->right_press(500, 400);
    driver->right_release(500, 400);
    game->complete = true;
    driver->click(500, 400);
    driver->tick(3);
    EXPECT_THAT(log, ElementsAre("select press", "select release", "context press", "context release"));
    EXPECT_EQ(top<MiniGameCompleteScreen>(), nullptr) << "no automatic completion";
}

TEST_F(MiniGameHost, TheCompletionKeyNeedsTheDeveloperSwitch)
{
    for (const char* cheating : {"0", "1"}) {
        // Automatic completion is off in both rounds, so a notice can come only from the C key.
        open("pipe", {{"debug/@disable_auto_mission_complete", "1"}, {"debug/@cheating", cheating}});
        game->complete = true;
        driver->tick(3);
        driver->key(kC);
        driver->tick();
        EXPECT_EQ(top<MiniGameCompleteScreen>() != nullptr, *cheating == '1') << cheating;
        TearDown();
    }
}

TEST_F(MiniGameHost, ACoveringScreenPausesTheGameUntilTheHostIsOnTopAgain)
{
    open("pipe");
    // The screen lives on this test's stack and is pushed by address, so each push needs its pop
    // before the test ends.
    vantr::lumora::BasicScreen cover(&driver->system(), "menu/empty");
    driver->system().push_modal_screen(&cover);
    driver->tick(2);
    EXPECT_TRUE(game->is_paused());
    // Sampled after the pause has taken hold, so even one more update would show as a difference.
    const int updates = game->updates;
    driver->tick(3);
    EXPECT_EQ(game->updates, updates);
    driver->system().pop_screen();
    driver->tick(2);
    EXPECT_FALSE(game->is_paused());

    driver->system().push_modal_screen(&cover);
    // Completion under the cover is put off, not lost: the notice is missing while the cover is up
    // and appears once it is popped.
    game->complete = true;
    driver->tick(3);
    EXPECT_EQ(top<MiniGameCompleteScreen>(), nullptr) << "completes only on top";
    driver->system().pop_screen();
    driver->tick(2);
    EXPECT_NE(top<MiniGameCompleteScreen>(), nullptr);
}

TEST_F(MiniGameHost, SpacePausesWithThePauseScreenOnlyARunningGame)
{
    open("pipe");
    driver->key(kSpace);
    driver->tick();
    ASSERT_NE(top<GamePauseScreen>(), nullptr);
    EXPECT_TRUE(game->is_paused());
    driver->settle();
    // The pause screen takes this one; the paused host lets it be.
    driver->key(kSpace);
    driver->tick(2);
    EXPECT_EQ(driver->top(), &driver->host());
    EXPECT_FALSE(game->is_paused());
    // Set before the key press, so that the host handles Space with a game that is already
    // finished.
    game->complete = true;
    driver->host().set_on_complete({});
    driver->key(kSpace);
    driver->tick();
    EXPECT_EQ(top<GamePauseScreen>(), nullptr) << "a complete game is not paused";
}

TEST_F(MiniGameHost, LosingTheFocusPausesOnceUntilThePauseScreenCloses)
{
    open("pipe");
    driver->set_focus(false);
    // Several ticks without focus must not add up to several pauses, because the single close
    // further down has to be enough to resume.
    driver->tick(3);
    ASSERT_NE(top<GamePauseScreen>(), nullptr);
    // Getting the focus back does not resume by itself; the game stays paused until the pause
    // screen is closed.
    driver->set_focus(true);
    driver->tick(3);
    EXPECT_NE(top<GamePauseScreen>(), nullptr);
    EXPECT_TRUE(game->is_paused());
    driver->settle();
    driver->click(500, 400);
    driver->tick(2);
    EXPECT_EQ(driver->top(), &driver->host());
    EXPECT_FALSE(game->is_paused()) << "one pause, one resume";
    EXPECT_TRUE(log.empty()) << "the pause screen took the click";
}

TEST_F(MiniGameHost, PlayTimeCountsEveryTickPausedOrComplete)
{
    open("pipe");
    const auto progress = driver->session().player()->progress();
    const float tick = static_cast<float>(driver->system().tick_ms()) / 1000.0f;
    const float start = progress->total_time();
    driver->tick(10);
    EXPECT_NEAR(progress->total_time() - start, 10 * tick, 1e-4);
    driver->key(kSpace);
    driver->tick(10);
    game->complete = true;
    driver->tick(10);
    EXPECT_TRUE(game->is_paused());
    // 10 running ticks, 10 paused ones and 10 paused with the game complete make 30. The pause
    // screen is never closed, so the last ten are both.
    EXPECT_NEAR(progress->total_time() - start, 30 * tick, 1e-4) << "paused and complete time counts too";
}

TEST_F(MiniGameHost, ThePKeyWritesTheProfileWithoutTheDeveloperSwitch)
{
    open("pipe");
    // A file left by an earlier run would let the check below pass without the key doing anything.
    std::filesystem::remove("profile.log");
    driver->key(kP);
    EXPECT_TRUE(std::filesystem::exists("profile.log"));
}

TEST_F(MiniGameHost, TheCursorFollowsTheGamesRequestUntilItIsCompleteThenIsThePointer)
{
    struct Case
    {
        const char* type;
        int kind;
        int cursor;
    };
    // The result depends on the kind of game as well as on the request: 3 gives cursor 0 in pipe
    // but 6 in puzzle.
    for (const Case c : {Case{"pipe", 1, 11}, Case{"pipe", 2, 12}, Case{"pipe", 11, -1}, Case{"pipe", 3, 0},
                         Case{"puzzle", 3, 6}}) {
        open(c.type);
        vantr::game::CursorManager& cursors = driver->system().cursor_manager();
        // Set again in each round, because TearDown loads the user configuration anew.
        vantr::lumora::user_config().set_string("screen/@custom_cursors", "1");
        cursors.set_enabled(true);
        game->cursor_kind = c.kind;
        driver->tick();
        EXPECT_EQ(cursors.type(), c.cursor) << c.type << " " << c.kind;
        game->complete = true;
        driver->tick();
        EXPECT_EQ(cursors.type(), 0) << c.type << " " << c.kind << ": complete, still asking";
        TearDown();
    }
}

TEST_F(MiniGameHost, TheFallingLinesGameCompletesOnlyWhenTheBarIsFull)
{
    open("froblin");
    game->consumed = 45;
    game->complete = true;
    int full_at = -1;
    int tick = 0;
    // Progress is read before each tick, so full_at holds the number of ticks that had passed when
    // the bar was first seen at exactly 1.0. The notice has to come at least one tick later.
    for (; tick < 1000 && !top<MiniGameCompleteScreen>(); ++tick) {
        if (full_at < 0 && driver->host().progress() == 1.0f)
            full_at = tick;
        driver->tick();
    }
    ASSERT_GT(full_at, 5) << "the bar moves there first";
    EXPECT_GT(tick, full_at) << "the notice waits for exactly 1.0";
}

TEST_F(MiniGameHost, ABoardWithoutMovesAsksToShuffle)
{
    open("froblin");
    game->stuck = true;
    driver->tick(2);
    auto* question = top<FroblinNeedShuffleScreen>();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(game->is_paused());
    driver->settle();
    // Enter answers the question with yes. The shuffle clears stuck, so the host can resume and
    // stay on top without asking again.
    driver->key(kEnter);
    driver->tick(2);
    EXPECT_EQ(game->shuffles, 1);
    EXPECT_FALSE(game->is_paused());
    EXPECT_EQ(driver->top(), &driver->host());
}

TEST_F(MiniGameHost, TheTestSwitchTellsTheTutorOnlyBeforeCompletion)
{
    // Automatic completion is off so that the host and its buttons stay reachable once the game is
    // complete.
    open("pipe_move", {{"debug/@disable_auto_mission_complete", "1"}});
    driver->click_button(driver->host().test_check_button());
    game->complete = true;
    // This click still reaches the game as "testing off", but no second action 45 may follow it.
    driver->click_button(driver->host().test_check_button());
    driver->click_button(driver->host().test_button());
    EXPECT_THAT(log, ElementsAre("testing on", "testing off")) << "no check in this game";
    EXPECT_THAT(actions, ElementsAre(45));
}

TEST_F(MiniGameHost, TheTestButtonChecksTheGamesThatHaveACheck)
{
    for (const auto& [type, checks] : {std::pair{"combination_lock", 1u}, std::pair{"associations", 1u},
                                       std::pair{"pipe", 0u}}) {
        open(type);
        driver->click_button(driver->host().test_button());
        driver->click_button(driver->host().test_check_button());
        // A working check adds one entry. The test switch was clicked too, so if it acted in these
        // games the size would be one higher.
        EXPECT_EQ(log.size(), checks) << type << ": the test switch belongs to the pipe-move game";
        TearDown();
        // The log belongs to the fixture and TearDown leaves it alone, so entries would carry over
        // into the next count.
        log.clear();
    }
}
