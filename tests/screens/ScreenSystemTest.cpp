// The stack's notifications, in the order screens and hooks receive them.

#include "screens/Screen.h"
#include "screens/ScreenSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using vantr::screens::Screen;
using vantr::screens::ScreenSystem;

namespace {

using Log = std::vector<std::string>;

// Writes the system's hooks into the same log the screens write to, so that a test can compare the
// order across both and not only within one of them.
class LoggingSystem : public ScreenSystem
{
public:
    Log log;

protected:
    void on_push_requested(Screen*) override { log.push_back("system push_requested"); }
    void on_modal_push_requested(Screen*) override { log.push_back("system modal_push_requested"); }
    void on_pop_requested() override { log.push_back("system pop_requested"); }
    void on_screen_pushed(Screen*) override { log.push_back("system pushed"); }
    void on_modal_screen_pushed(Screen*) override { log.push_back("system modal_pushed"); }
    // The hook runs while the entry being popped is still on top, so "popped null" marks the entry
    // of a destroyed screen, not an emptied stack.
    void on_screen_popped() override { log.push_back(top_screen() ? "system popped" : "system popped null"); }
    void on_calculating() override { log.push_back("system calculating"); }
};

class LoggingScreen : public Screen
{
public:
    // The screen keeps a reference to the system's log, so the system has to outlive it.
    LoggingScreen(LoggingSystem& system, std::string name) : Screen(&system), m_log(system.log), m_name(std::move(name)) {}

    void on_enabled() override { add("enabled"); }
    void on_disabled() override { add("disabled"); }
    void on_change_requested() override { add("change_requested"); }
    void on_activated() override { add("activated"); }
    void on_deactivated() override { add("deactivated"); }
    void on_change_queued() override { add("change_queued"); }
    void on_calculate() override { add("calculate"); }

private:
    Log& m_log;
    std::string m_name;
    void add(const char* what) { m_log.push_back(m_name + " " + what); }
};

class ScreenStack : public testing::Test
{
protected:
    // Declared before the screens so that it is built first and destroyed last. They hold a
    // reference to its log, and a screen destroyed while it is the enabled top still asks the
    // system for a pop.
    LoggingSystem system;
    LoggingScreen a{system, "A"};
    LoggingScreen b{system, "B"};

    // The log of what happened since the last call.
    Log take()
    {
        Log taken;
        // Swapping empties the log but keeps the object itself, so the references held by the
        // screens stay good.
        taken.swap(system.log);
        return taken;
    }
};

} // namespace

TEST_F(ScreenStack, APushWaitsForTheNextRunThenDisablesAndDeactivatesTheScreenBelow)
{
    // With an empty stack there is no top screen to tell, so the request reaches the system's hook
    // alone.
    system.push_screen(&a);
    EXPECT_EQ(system.top_screen(), nullptr) << "nothing changes before the run";
    EXPECT_FALSE(system.no_pending_changes());
    system.calculate();
    // The queue is carried out first and the screens run after it: "calculating" stands between
    // the two halves.
    EXPECT_EQ(take(), (Log{"system push_requested", "system pushed", "A activated", "A enabled", "system calculating",
                           "A calculate"}));
    EXPECT_TRUE(system.no_pending_changes());
    EXPECT_FALSE(system.is_pending());

    system.push_screen(&b);
    // The current top hears of the request at once, inside the push call. Its disabling and
    // deactivation wait for calculate.
    EXPECT_EQ(take(), (Log{"system push_requested", "A change_requested", "A change_queued"}));
    system.calculate();
    EXPECT_EQ(take(), (Log{"A disabled", "A deactivated", "system pushed", "B activated", "B enabled",
                           "system calculating", "B calculate"}));
    EXPECT_TRUE(b.is_top());
    EXPECT_FALSE(a.is_enabled());

    system.pop_screen();
    system.calculate();
    // The leaving screen is taken down before the popped hook, and the one uncovered is brought up
    // after it. A was disabled by the push of B, so here it is enabled again.
    EXPECT_EQ(take(), (Log{"system pop_requested", "B change_requested", "B change_queued", "B disabled",
                           "B deactivated", "system popped", "A activated", "A enabled", "system calculating",
                           "A calculate"}));
}

TEST_F(ScreenStack, AModalScreenLeavesTheScreenBelowRunningAndNeverHearsChangeRequests)
{
    system.push_screen(&a);
    system.calculate();
    take();
    system.push_modal_screen(&b);
    system.calculate();
    // A is deactivated but not disabled, so it goes on calculating beneath the modal screen, and
    // it does so before B: the order is from the bottom up.
    EXPECT_EQ(take(), (Log{"system modal_push_requested", "A change_requested", "A change_queued", "A deactivated",
                           "system modal_pushed", "B activated", "B enabled", "system calculating", "A calculate",
                           "B calculate"}));
    EXPECT_TRUE(b.is_modal());

    system.pop_screen();
    EXPECT_EQ(take(), (Log{"system pop_requested", "B change_queued"})) << "a modal top hears no change request";
    system.calculate();
    EXPECT_EQ(take(), (Log{"B disabled", "B deactivated", "system popped", "A activated", "system calculating",
                           "A calculate"}))
        << "the screen below was never disabled, so it is not enabled again";
}

TEST_F(ScreenStack, TwoPushesInOneTickRunInQueueOrderBeforeAnyScreenRuns)
{
    system.push_screen(&a);
    system.push_screen(&b);
    take();
    system.calculate();
    // A is brought up and taken down in full although B replaces it within the same run, but it
    // gets no calculate, since the queue is finished before screens run.
    EXPECT_EQ(take(), (Log{"system pushed", "A activated", "A enabled", "A disabled", "A deactivated",
                           "system pushed", "B activated", "B enabled", "system calculating", "B calculate"}));
}

TEST_F(ScreenStack, RequestsMadeWhileTheQueueIsCarriedOutRunInTheSameCalculate)
{
    // A screen that asks for another push from inside its own activation, when calculate is
    // already working through the queue.
    class Opener : public LoggingScreen
    {
    public:
        Opener(LoggingSystem& system, Screen& next) : LoggingScreen(system, "O"), m_next(next) {}
        void on_activated() override
        {
            LoggingScreen::on_activated();
            screen_system()->push_screen(&m_next);
        }

    private:
        Screen& m_next;
    } opener(system, a);
    system.push_screen(&opener);
    system.calculate();
    EXPECT_TRUE(a.is_top());
    EXPECT_TRUE(system.no_pending_changes());
    // The last entry shows that the screen pushed from the hook also ran in this one calculate,
    // without waiting for another call.
    EXPECT_EQ(take().back(), "A calculate");
}

TEST_F(ScreenStack, PushingTheTopScreenAgainRunsTheWholeSequenceOnIt)
{
    system.push_screen(&a);
    system.calculate();
    take();
    system.push_screen(&a);
    system.calculate();
    // There is no shortcut for a screen that is already on top: it first leaves as the old top,
    // then enters as the new one.
    EXPECT_EQ(take(), (Log{"system push_requested", "A change_requested", "A change_queued", "A disabled",
                           "A deactivated", "system pushed", "A activated", "A enabled", "system calculating",
                           "A calculate"}));
}

TEST_F(ScreenStack, APopRemovesEntriesOfDestroyedScreensOnTheWayDown)
{
    auto middle = std::make_unique<LoggingScreen>(system, "M");
    system.push_screen(&a);
    system.push_screen(middle.get());
    system.push_screen(&b);
    system.calculate();
    // This screen lies between A and B, so its destruction leaves a null entry in the stack and B
    // stays on top.
    middle.reset();
    take();
    system.calculate();
    EXPECT_EQ(take(), (Log{"system calculating", "B calculate"})) << "the null entry is skipped";

    system.pop_screen();
    system.calculate();
    // One request removes two entries: B, then the null entry under it, so that the pop ends on a
    // live screen. The stack goes from A, null, B to A alone.
    EXPECT_EQ(take(), (Log{"system pop_requested", "B change_requested", "B change_queued", "B disabled",
                           "B deactivated", "system popped", "system popped null", "A activated", "A enabled",
                           "system calculating", "A calculate"}));
}

TEST_F(ScreenStack, DestroyingTheEnabledTopAsksForOnePopUnlessOneIsQueued)
{
    auto top = std::make_unique<LoggingScreen>(system, "T");
    system.push_screen(&a);
    system.push_screen(top.get());
    system.calculate();
    take();
    // Here the destroyed screen is the top one, so its null entry stays on top until the pop it
    // asks for is carried out.
    top.reset();
    EXPECT_EQ(take(), (Log{"system pop_requested"})) << "the dying screen's own hooks are gone";
    EXPECT_EQ(system.top_screen(), nullptr);
    EXPECT_FALSE(system.empty()) << "a null entry still counts";
    system.calculate();
    EXPECT_EQ(take(), (Log{"system popped null", "A activated", "A enabled", "system calculating", "A calculate"}));

    auto second = std::make_unique<LoggingScreen>(system, "S");
    system.push_screen(second.get());
    system.calculate();
    // The pop is queued before the screen dies. Were its destruction to queue another, the first
    // would remove the null entry and the second would remove A, and the last check would fail.
    system.pop_screen();
    take();
    second.reset();
    EXPECT_EQ(take(), Log{}) << "a pop is already queued";
    system.calculate();
    EXPECT_TRUE(a.is_top());
}

TEST_F(ScreenStack, AScreenDestroyedBeforeItsQueuedPushIsNotPushed)
{
    auto gone = std::make_unique<LoggingScreen>(system, "G");
    system.push_screen(gone.get());
    // The queued push refers to a screen that no longer exists, so it has to be dropped before
    // calculate could call hooks on it.
    gone.reset();
    system.calculate();
    EXPECT_TRUE(system.empty());
}

// A reaction while the queue is carried out destroys a screen whose push
// comes later in the same run: that push is dropped, as a queued one is.
TEST_F(ScreenStack, AScreenDestroyedByAReactionBeforeItsPushInTheSameRunIsNotPushed)
{
    class Destroying : public LoggingScreen
    {
    public:
        // Takes the owning pointer by reference, because the hook has to destroy the very screen
        // the test has queued.
        Destroying(LoggingSystem& system, std::unique_ptr<Screen>& victim)
            : LoggingScreen(system, "D"), m_victim(victim)
        {
        }
        void on_activated() override
        {
            LoggingScreen::on_activated();
            m_victim.reset();
        }

    private:
        std::unique_ptr<Screen>& m_victim;
    };
    std::unique_ptr<Screen> gone = std::make_unique<LoggingScreen>(system, "G");
    Destroying destroying(system, gone);
    system.push_screen(&destroying);
    system.push_screen(gone.get());
    system.push_screen(&a);
    // Three pushes are queued: D, G and A. Activating D destroys G, whose push is next, so the run
    // goes on to A and leaves D and A on the stack.
    system.calculate();
    EXPECT_EQ(gone, nullptr);
    EXPECT_TRUE(a.is_top()) << "the pushes after it go on";
    system.pop_screen();
    system.calculate();
    EXPECT_TRUE(destroying.is_top()) << "the destroyed screen never reached the stack";
}

TEST_F(ScreenStack, PopToAScreenAndPopAll)
{
    LoggingScreen c(system, "C");
    system.push_screen(&a);
    system.push_screen(&b);
    system.push_screen(&c);
    system.calculate();
    take();
    system.pop_to_screen(&a);
    system.calculate();
    // A single request takes off two screens one after the other. B is activated and enabled when
    // C goes, then taken down again, so screens on the way are not passed over silently.
    EXPECT_EQ(take(), (Log{"system pop_requested", "C change_requested", "C change_queued", "C disabled",
                           "C deactivated", "system popped", "B activated", "B enabled", "B disabled",
                           "B deactivated", "system popped", "A activated", "A enabled", "system calculating",
                           "A calculate"}));
    // C was taken off by the pop above, so it serves as the screen that is not there.
    system.pop_to_screen(&c);
    system.calculate();
    EXPECT_TRUE(a.is_top()) << "a screen not on the stack pops nothing";

    system.push_screen(&b);
    // Queued behind the push of B, so B is pushed first and then removed along with A.
    system.pop_all_screens();
    system.calculate();
    EXPECT_TRUE(system.empty());
    EXPECT_EQ(system.top_screen(), nullptr);
    system.pop_screen();
    system.calculate(); // a pop of an empty stack does nothing
    EXPECT_TRUE(system.empty());
}
