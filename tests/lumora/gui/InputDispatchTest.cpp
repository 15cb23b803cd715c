// Window messages become events offered to the controls of every attached
// screen: children before parents, front-most first.

#include "ScreenTestSupport.h"

#include "platform/window/WindowMessage.h"
#include "lumora/gui/Control_Impl_.h"
#include "lumora/gui/Input.h"
#include "lumora/gui/CharEvent.h"
#include "lumora/gui/KeyPressEvent.h"
#include "lumora/gui/OpenEvent_.h"
#include "lumora/gui/SelectPressEvent.h"
#include "lumora/gui/WheelEvent.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace screentest;
using vantr::lumora::Control;

namespace {

// Two stacked screens: behind holds behind_button, while front, on top, holds panel with button
// inside it. Of these controls button alone reports an event as handled, so "(handled)" in the log
// means that something earlier in the order had already claimed the event.
class InputDispatch : public testing::Test, public ScreenFixture
{
protected:
    LoggingScreen behind{system, log, "behind"};
    LoggingScreen front{system, log, "front"};
    LoggingControl behind_button{log, "behind button"};
    LoggingControl panel{log, "panel"};
    LoggingControl button{log, "button", true, true};

    void SetUp() override
    {
        behind.control().add_control(behind_button);
        front.control().add_control(panel);
        panel.add_control(button);
        // push also runs system.calculate(), so each screen is on the stack before the next one
        // follows, and front, pushed last, is on top.
        push(behind);
        push(front);
        take(); // the pushes' own moves
    }
};

} // namespace

TEST_F(InputDispatch, ChildrenComeBeforeParentsAndTheFrontScreenBeforeTheOneBehind)
{
    // Dispatched directly rather than through send, so that the test keeps the event and can read
    // handled_by afterwards.
    vantr::lumora::SelectPressEvent event(system.input());
    system.dispatch(event);
    EXPECT_EQ(take(), (Log{"button", "panel (handled)", "behind button (handled)"}))
        << "every control taking part gets the event; the roots log nothing";
    EXPECT_EQ(event.handled_by(), &button);
    EXPECT_TRUE(button.is_on_top_screen());
    EXPECT_FALSE(behind_button.is_on_top_screen());
    LoggingControl loose(log, "loose");
    EXPECT_FALSE(loose.is_on_top_screen()) << "on no screen";
}

TEST_F(InputDispatch, AHiddenOrDisabledControlHidesItsWholeSubtree)
{
    // Hiding panel takes button out too, and nothing else in front handles the press. The front
    // screen's own hook therefore runs, before behind_button gets the event as handled.
    panel.hide();
    send(WM_LBUTTONDOWN, 0, make_lparam(5, 5));
    EXPECT_EQ(take(), (Log{"front select_press", "behind button (handled)"}));
    // Shown again first, so that the second press tests disabling by itself.
    panel.set_visible(true);
    panel.disable();
    send(WM_LBUTTONDOWN, 0, make_lparam(5, 5));
    EXPECT_EQ(take(), (Log{"front select_press", "behind button (handled)"}));
}

TEST_F(InputDispatch, AControlDestroyedByAnEarlierHandlerIsSkipped)
{
    auto doomed = std::make_unique<LoggingControl>(log, "doomed");
    behind.control().add_control(*doomed);
    // button is offered the event first and frees a control on the screen behind, whose turn has
    // not come yet. The dispatch has to cope with a control vanishing between two calls of handle.
    button.on_handle = [&] { doomed.reset(); };
    send(WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(take(), (Log{"button", "panel (handled)", "behind button (handled)"}));
}

TEST_F(InputDispatch, TheTopScreensKeysAndPressReachItOnlyWhenNoControlHandledThem)
{
    send(WM_KEYDOWN, 27, 1);
    EXPECT_EQ(take(), (Log{"button", "panel (handled)", "behind button (handled)"}))
        << "the button handled Escape first: no back";

    // Without button, no control in front claims a key. 13 then runs the forward hook, 27 the back
    // hook and the left press select_press, each between panel and behind_button. 'A' runs no
    // logged hook, yet behind_button still gets it as handled.
    button.hide();
    send(WM_KEYDOWN, 13, 1);
    send(WM_KEYDOWN, 27, 1);
    send(WM_LBUTTONDOWN, 0, 0);
    send(WM_KEYDOWN, 'A', 1);
    EXPECT_EQ(take(), (Log{"panel", "front forward", "behind button (handled)", "panel", "front back",
                           "behind button (handled)", "panel", "front select_press", "behind button (handled)",
                           "panel", "behind button (handled)"}))
        << "the screen behind is not the top: only the top screen's hooks run";
}

TEST_F(InputDispatch, AModalScreenHandlesEverythingAndTheScreenBehindHearsNoHooks)
{
    LoggingScreen dialog(system, log, "dialog");
    dialog.control().set_dimensions({200, 100});
    push(dialog, true);
    EXPECT_EQ(take(), (Log{"button (handled)", "panel (handled)", "behind button (handled)"}))
        << "a move of nothing, claimed by the dialog: what the pointer was over behind it lets go";
    // The size set before the push gives (1024 - 200) / 2 = 412 and (768 - 100) / 2 = 334.
    EXPECT_EQ(dialog.control().position(), (vantr::math::Point2<int>(412, 334))) << "centred on the screen";
    EXPECT_EQ(system.modal_count(), 1);
    // With both buttons hidden, panel is the one control left to log. Escape goes to the dialog's
    // back hook first, and no "front back" follows.
    button.hide();
    behind_button.hide();
    send(WM_KEYDOWN, 27, 1);
    EXPECT_EQ(take(), (Log{"dialog back", "panel (handled)"}));
}

TEST_F(InputDispatch, ADoubleClickIsAPressThenAnOpenEvent)
{
    std::vector<bool> opens;
    class Kinds : public LoggingControl
    {
    public:
        Kinds(Log& log, std::vector<bool>& opens) : LoggingControl(log, "kinds"), m_opens(opens) {}
        vantr::lumora::HandlingResult handle(const vantr::lumora::events::Event& event) override
        {
            m_opens.push_back(dynamic_cast<const vantr::lumora::OpenEvent_*>(&event) != nullptr);
            // kinds claims the press, so a handled_by carried over from it into the open event
            // would be kinds here, not null.
            EXPECT_EQ(event.handled_by(), nullptr) << "each event has its own handled_by";
            return vantr::lumora::HandlingResult(true);
        }

    private:
        // A local class cannot use the automatic variables of the test around it, so the vector
        // comes in by reference. The classes in the tests below do the same.
        std::vector<bool>& m_opens;
    } kinds(log, opens);
    // Otherwise button could claim the press before kinds, which expects handled_by to be null.
    panel.hide();
    front.control().add_control(kinds);
    send(WM_LBUTTONDBLCLK, 0, 0);
    EXPECT_EQ(opens, (std::vector<bool>{false, true}));
}

TEST_F(InputDispatch, KeyStateChangesAfterTheDispatchAndRepeatsAreMarked)
{
    std::vector<std::pair<bool, bool>> seen; // (is_repeat, key down during the dispatch)
    class Keys : public LoggingControl
    {
    public:
        Keys(Log& log, std::vector<std::pair<bool, bool>>& seen) : LoggingControl(log, "keys"), m_seen(seen) {}
        vantr::lumora::HandlingResult handle(const vantr::lumora::events::Event& event) override
        {
            if (const auto* key = dynamic_cast<const vantr::lumora::KeyPressEvent*>(&event))
                m_seen.emplace_back(key->is_repeat(), key->input().is_key_down(key->key()));
            return vantr::lumora::HandlingResult();
        }

    private:
        std::vector<std::pair<bool, bool>>& m_seen;
    } keys(log, seen);
    front.control().add_control(keys);
    // The first press has the previous-state bit clear: no repeat, and W still reads as up while
    // the event is handled. The next two carry the bit, as a held key does, and find W down
    // because the first press was recorded after its dispatch.
    send(WM_KEYDOWN, 'W', 1);
    send(WM_KEYDOWN, 'W', 1 | KEY_PREVIOUS_STATE_BIT);
    send(WM_KEYDOWN, 'W', 1 | KEY_PREVIOUS_STATE_BIT);
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}, {true, true}}));
    send(WM_KEYUP, 'W', 1);
    EXPECT_FALSE(system.input().is_key_down('W'));
}

TEST_F(InputDispatch, ATypedCharacterArrivesInTheGamesCodePage)
{
    std::string typed;
    class Chars : public LoggingControl
    {
    public:
        Chars(Log& log, std::string& typed) : LoggingControl(log, "chars"), m_typed(typed) {}
        vantr::lumora::HandlingResult handle(const vantr::lumora::events::Event& event) override
        {
            if (const auto* typed = dynamic_cast<const vantr::lumora::CharEvent*>(&event))
                m_typed += typed->character();
            return vantr::lumora::HandlingResult();
        }

    private:
        std::string& m_typed;
    } chars(log, typed);
    front.control().add_control(chars);
    for (const unsigned unit : {0x42u, 0x0411u, 0x044Fu, 0x0401u})  // B, Cyrillic Be, ya, Yo
        send(WM_CHAR, unit, 1);
    // In Windows-1251 Be is C1, ya is FF and Yo is A8, while B keeps its ASCII code. Yo lies apart
    // from the other letters, so a fixed offset from the Unicode value would not be enough.
    EXPECT_EQ(typed, "B\xC1\xFF\xA8");
}

TEST_F(InputDispatch, TheWheelKeepsItsSignAndCursorEventsHappenWhereTheMouseLastMoved)
{
    int delta = 0;
    vantr::math::Point2<int> where;
    class Wheel : public LoggingControl
    {
    public:
        Wheel(Log& log, int& delta, vantr::math::Point2<int>& where)
            : LoggingControl(log, "wheel"), m_delta(delta), m_where(where)
        {
        }
        vantr::lumora::HandlingResult handle(const vantr::lumora::events::Event& event) override
        {
            if (const auto* wheel = dynamic_cast<const vantr::lumora::WheelEvent*>(&event)) {
                m_delta = wheel->delta();
                m_where = wheel->position();
            }
            return vantr::lumora::HandlingResult();
        }

    private:
        int& m_delta;
        vantr::math::Point2<int>& m_where;
    } wheel(log, delta, where);
    front.control().add_control(wheel);
    move_to(300, 200);
    // The delta sits in the upper 16 bits and must be read as signed: taken as unsigned, -240
    // would become 65296. The message's own point, 900;900, must lose to the 300;200 of the last
    // move.
    send(WM_MOUSEWHEEL, make_wparam(0, -240), make_lparam(900, 900));
    EXPECT_EQ(delta, -240);
    EXPECT_EQ(where, (vantr::math::Point2<int>(300, 200)));
}

TEST_F(InputDispatch, WhileAStackChangeIsQueuedEventsAreLostButKeyStatesAndPositionAreKept)
{
    send(WM_KEYDOWN, 'S', 1);
    take();
    // No calculate follows, so the change stays queued to the end of the test. The release and the
    // move must be recorded even though no control hears of them; otherwise S would still read as
    // down once the stack has changed.
    system.pop_screen();
    send(WM_KEYUP, 'S', 1);
    move_to(40, 50);
    send(WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(take(), Log{});
    EXPECT_FALSE(system.input().is_key_down('S')) << "no stuck key";
    EXPECT_EQ(system.input().position(), (vantr::math::Point2<int>(40, 50)));
}

TEST_F(InputDispatch, AHoverShowsTheTooltipPinnedInsideTheWindowUntilTheMouseLeavesIt)
{
    auto tip = std::make_shared<LoggingControl>(log, "tip");
    tip->set_dimensions({300, 40});
    panel.set_dimensions({1024, 768});
    button.set_position({1000, 10});
    button.set_dimensions({24, 24});
    button.tooltip_control = tip;

    send(WM_MOUSEHOVER, 0, make_lparam(1010, 12));
    EXPECT_EQ(manager.mPopupCommandWidget, static_cast<Vorn::Widget*>(&tip->widget()));
    // The tooltip's bottom edge belongs 2 pixels below the pointer: 12 - 40 + 2 = -26, raised to
    // 0. Its right edge is held at 1024, which puts x at 724.
    EXPECT_EQ(tip->position(), (vantr::math::Point2<int>(1024 - 300, 0))) << "pinned to the right and top";

    // This point is off the button but inside the tooltip's 724 to 1024 by 0 to 40, so the tooltip
    // stays up.
    move_to(800, 20); // within the tooltip
    EXPECT_EQ(manager.mPopupCommandWidget, static_cast<Vorn::Widget*>(&tip->widget()));
    move_to(500, 300);
    EXPECT_EQ(manager.mPopupCommandWidget, nullptr);

    button.set_position({0, 500});
    send(WM_MOUSEHOVER, 0, make_lparam(5, 510));
    // 510 - 40 + 2 = 472, which needs no pinning.
    EXPECT_EQ(tip->position(), (vantr::math::Point2<int>(0, 472))) << "pinned to the left, 2 pixels below";

    // panel covers this point but was given no tooltip, so the hover takes down the one still
    // showing.
    send(WM_MOUSEHOVER, 0, make_lparam(500, 100));
    EXPECT_EQ(manager.mPopupCommandWidget, nullptr) << "nothing with a tooltip there";
}
