/*
 * Checks how a widget manager turns mouse, keyboard and focus input into events for the widgets in
 * its tree, and how it paints them. Tests feed raw input to the manager, probes write the events
 * they receive into a shared log, and the log is compared in exact order. The manager carries
 * state between calls: the hover, pressed and focus widgets, held buttons and keys, and a stack of
 * modal entries. The order of calls within a test therefore matters, and taking the log empties
 * it, so an expectation covers what happened since it was last taken.
 */
#include "framework/app/widgets/WidgetManager.h"

#include "WidgetProbe.h"
#include "framework/app/widgets/WidgetFlags.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Vorn;
using widgettest::FakeApp;
using widgettest::MakeImage;
using widgettest::PixelAt;
using widgettest::Probe;

namespace {

using Log = std::vector<std::string>;

class WidgetManagerTest : public ::testing::Test
{
protected:
    FakeApp mApp;
    WidgetManager mManager{&mApp};
    Log mLog;
    std::vector<std::unique_ptr<Probe>> mProbes;

    // Equal rectangles make window points and manager points the same, so the coordinates in the
    // tests can be read directly.
    WidgetManagerTest() { mManager.SetMouseRects(IntRect(0, 0, 100, 100), IntRect(0, 0, 100, 100)); }
    // The probes go first, while the manager they detach themselves from still exists.
    ~WidgetManagerTest() override { mProbes.clear(); }

    Probe& Make(const std::string& name, int x, int y, int width, int height)
    {
        mProbes.push_back(std::make_unique<Probe>(name, mLog, x, y, width, height));
        return *mProbes.back();
    }
    Probe& Add(const std::string& name, int x, int y, int width = 10, int height = 10)
    {
        Probe& probe = Make(name, x, y, width, height);
        mManager.AddChild(&probe);
        return probe;
    }
    // The log since the last call.
    Log Take() { return std::exchange(mLog, {}); }
};

} // namespace

TEST_F(WidgetManagerTest, DragKeepsEveryEventOnThePressedWidget)
{
    Probe& a = Add("a", 0, 0);
    Probe& b = Add("b", 20, 0);
    mManager.HandleMouseMove(2, 3);
    mManager.HandleMouseDown(2, 3, 1);
    // Button argument 1 is logged as b0, and positions are relative to the widget that receives
    // the event.
    EXPECT_EQ(Take(), (Log{"a enter", "a move 2,3", "a down 2,3 b0 c1"}));
    EXPECT_TRUE(a.mIsDown);

    mManager.HandleMouseMove(25, 4); // a drag while the button is held
    // The drag is delivered before the hover change. b stays silent although the mouse is over it,
    // because a is still pressed.
    EXPECT_EQ(Take(), (Log{"a drag 25,4", "a leave"}));
    EXPECT_FALSE(a.mIsOver);
    mManager.HandleMouseMove(5, 5);
    EXPECT_EQ(Take(), (Log{"a drag 5,5", "a enter"}));
    mManager.HandleMouseMove(26, 6);
    Take();

    mManager.HandleMouseUp(26, 6, 1);
    // Both release events go to a, and only then does b take the hover, with 26 - 20 = 6 as its
    // local x.
    EXPECT_EQ(Take(), (Log{"a up2 26,6", "a up 26,6 b0 c1", "b enter", "b move 6,6"}));
    EXPECT_FALSE(a.mIsDown);
    EXPECT_EQ(mManager.mOverWidget, &b);
    EXPECT_EQ(mManager.mLastDownWidget, nullptr);
}

TEST_F(WidgetManagerTest, ASecondButtonGoesToTheWidgetAlreadyPressed)
{
    Add("a", 0, 0);
    Add("b", 20, 0);
    Probe& a = *mProbes[0];
    mManager.HandleMouseDown(2, 2, 1);
    mManager.HandleMouseDrag(22, 2);
    Take();
    mManager.HandleMouseDown(22, 2, -1); // b shows hovered, a gets the press
    EXPECT_EQ(Take(), (Log{"b enter", "b move 2,2", "a down 22,2 b1 c1"}));
    EXPECT_EQ(mManager.mDownButtons, WidgetManager::BUTTONBIT_LEFT | WidgetManager::BUTTONBIT_RIGHT);

    mManager.HandleMouseUp(22, 2, 1);
    // The right button is still down, so a remains the pressed widget until the second release.
    EXPECT_EQ(mManager.mLastDownWidget, &a);
    EXPECT_EQ(Take(), (Log{"a up2 22,2", "a up 22,2 b0 c1"}));
    mManager.HandleMouseUp(22, 2, -1);
    EXPECT_EQ(mManager.mLastDownWidget, nullptr);
    // No enter follows for b, as it has been the hover widget since the second press.
    EXPECT_EQ(Take(), (Log{"a up2 22,2", "a up 22,2 b1 c1"}));
    EXPECT_EQ(mManager.mActualDownButtons, 0);
}

TEST_F(WidgetManagerTest, HitTestingHonoursDisabledMouselessInsetsAndAcceptsPoint)
{
    Probe& back = Add("back", 0, 0, 50, 50);
    Probe& shield = Add("shield", 0, 0, 20, 20);
    shield.mDisabled = true;
    Probe& holder = Add("holder", 30, 30, 20, 20);
    holder.mReceivesMouse = false;
    Probe& inner = Make("inner", 5, 5, 5, 5);
    holder.AddChild(&inner);
    back.mInsets = Insets(0, 0, 5, 5);

    int wx = 0;
    int wy = 0;
    // holder starts at 30, so inner starts at 35 and the point 37,36 is 2,1 within it. The right
    // inset of 5 ends the mouse area of back at 45, which leaves x = 47 outside.
    const struct
    {
        int x, y;
        Widget* hit;
        int wx, wy;
    } cases[] = {
        {5, 5, nullptr, 0, 0},     // a disabled widget hides what lies beneath
        {37, 36, &inner, 2, 1},    // a child of a widget that takes no mouse
        {32, 32, &back, 32, 32},   // the mouseless widget itself is skipped
        {47, 25, nullptr, 0, 0},   // in the back's inset
        {60, 60, nullptr, 0, 0},   // over nothing
    };
    for (const auto& c : cases) {
        Widget* hit = mManager.TopWidgetAt(c.x, c.y, wx, wy);
        EXPECT_EQ(hit, c.hit) << c.x << "," << c.y;
        if (hit != nullptr) {
            EXPECT_EQ(wx, c.wx);
            EXPECT_EQ(wy, c.wy);
        }
    }
    // FindWidgetAt reports the disabled widget itself, where TopWidgetAt gives null for the same
    // point.
    EXPECT_EQ(mManager.FindWidgetAt(5, 5, wx, wy), &shield);

    mManager.HandleMouseDown(5, 5, 1);
    EXPECT_EQ(mManager.mOverWidget, nullptr);
    EXPECT_EQ(mManager.mLastDownWidget, nullptr);
    EXPECT_EQ(mManager.mDownButtons, WidgetManager::BUTTONBIT_LEFT); // pressed on nothing
    EXPECT_TRUE(mLog.empty());
}

TEST_F(WidgetManagerTest, ModalWidgetShutsOffEverythingBeneath)
{
    Probe& below = Add("below", 0, 0, 100, 100);
    below.mWantsFocus = true;
    Probe& dialog = Add("dialog", 40, 40, 20, 20);
    mManager.RemoveChild(&dialog);
    mManager.HandleMouseDown(5, 5, 1);
    Take();

    mManager.AddChild(&dialog);
    // below comes before the dialog in the child list, so it loses hover, press and focus
    // together. It gets its release now, because the real one that follows no longer reaches it.
    mManager.PushModalBase(&dialog);
    EXPECT_EQ(Take(), (Log{"below leave", "below up2 5,5", "below up 5,5 b0 c1", "below lostfocus"}));
    EXPECT_EQ(mManager.mOverWidget, nullptr);
    EXPECT_EQ(mManager.mLastDownWidget, nullptr);
    EXPECT_EQ(mManager.mFocusWidget, nullptr);

    mManager.HandleMouseUp(5, 5, 1);
    mManager.HandleMouseDown(6, 6, 1);
    mManager.HandleMouseUp(6, 6, 1);
    EXPECT_TRUE(Take().empty()); // neither hovered nor pressed
    mManager.HandleMouseMove(45, 45);
    EXPECT_EQ(mManager.mOverWidget, &dialog);

    // The dialog leaves the tree before its modal entry is popped. The pop still works and returns
    // the focus that the push took from below.
    mManager.RemoveChild(&dialog);
    mManager.PopModalBase(&dialog);
    EXPECT_EQ(mManager.mBaseModalWidget, nullptr);
    EXPECT_EQ(mManager.mFocusWidget, &below); // given back
    EXPECT_TRUE(below.mHasFocus);
    mManager.HandleMouseMove(7, 7);
    EXPECT_EQ(mManager.mOverWidget, &below);
}

TEST_F(WidgetManagerTest, PoppingSkipsEntriesWhoseModalWidgetLeft)
{
    Probe& focus = Add("focus", 0, 0);
    Probe& first = Add("first", 20, 0);
    Probe& second = Add("second", 40, 0);
    mManager.SetFocus(&focus);
    mManager.PushModalBase(&first);
    mManager.PushModalBase(&second);
    ASSERT_EQ(mManager.mModalStack.size(), 2u);

    mManager.PopModalBase(&first); // not the top entry: nothing
    EXPECT_EQ(mManager.mModalStack.size(), 2u);

    mManager.RemoveChild(&first);
    // The entry beneath belongs to first, which has left. Popping second discards that entry as
    // well, instead of making a departed widget the modal base, and the focus taken away by the
    // pushes comes back.
    mManager.PopModalBase(&second);
    EXPECT_TRUE(mManager.mModalStack.empty());
    EXPECT_EQ(mManager.mBaseModalWidget, nullptr);
    EXPECT_EQ(mManager.mBelowModalFlagsMod, FlagChange());
    EXPECT_EQ(mManager.mFocusWidget, &focus);
}

TEST_F(WidgetManagerTest, CtrlTabCharacterGoesToTheDefaultTabWidget)
{
    Probe& focus = Add("focus", 0, 0);
    Probe& tab = Add("tab", 20, 0);
    mManager.SetFocus(&focus);
    Take();

    mManager.HandleKeyDown(WidgetManager::KEY_CONTROL);
    mManager.HandleKeyDown(WidgetManager::KEY_TAB);
    mManager.HandleKeyChar(9);
    mManager.HandleKeyUp(WidgetManager::KEY_TAB);
    // The Tab release is absent too: with Control held it does not reach the focus widget.
    EXPECT_EQ(Take(), (Log{"focus keydown 17", "focus keydown 9"})); // nobody gets the character

    mManager.mDefaultTab = &tab;
    // Control is still held, so character 9 goes to tab, while x goes to the focus widget all the
    // same. Once Control is up, 9 goes to the focus widget as well.
    mManager.HandleKeyChar(9);
    mManager.HandleKeyChar(u'x');
    mManager.HandleKeyUp(WidgetManager::KEY_CONTROL);
    mManager.HandleKeyChar(9);
    EXPECT_EQ(Take(), (Log{"tab char 9", "focus char 120", "focus keyup 17", "focus char 9"}));

    // The default tab widget leaving the manager is forgotten.
    mManager.RemoveChild(&tab);
    EXPECT_EQ(mManager.mDefaultTab, nullptr);
}

TEST_F(WidgetManagerTest, KeyCodesOutsideTheTableReachTheFocusWidget)
{
    Probe& focus = Add("focus", 0, 0);
    mManager.SetFocus(&focus);
    Take();
    mManager.HandleKeyDown(255);
    mManager.HandleKeyDown(-1);
    mManager.HandleKeyUp(300);
    EXPECT_EQ(Take(), (Log{"focus keydown 255", "focus keydown -1", "focus keyup 300"}));
    // The code was passed on to the widget but not recorded as held.
    EXPECT_FALSE(mManager.IsKeyDown(255));
}

TEST_F(WidgetManagerTest, LosingActivityReleasesHeldKeysBeforeTheFocus)
{
    Probe& focus = Add("focus", 0, 0);
    mManager.SetFocus(&focus);
    mManager.HandleMouseDown(50, 50, 1);
    mManager.HandleKeyDown(65);
    Take();

    // Key 65 is released while the widget still has the focus, so the widget hears of it. The held
    // mouse button is forgotten too, and with nothing left to undo the second call sends no
    // events.
    mManager.AppLostFocus();
    EXPECT_EQ(Take(), (Log{"focus keyup 65", "focus lostfocus"}));
    EXPECT_FALSE(mManager.IsKeyDown(65));
    EXPECT_FALSE(mManager.IsLeftButtonHeld());
    mManager.AppLostFocus();
    EXPECT_TRUE(Take().empty());

    // Focus set while inactive shows only when the application is active again.
    Probe& other = Add("other", 20, 0);
    mManager.SetFocus(&other);
    EXPECT_EQ(Take(), (Log{"focus lostfocus"}));
    mManager.AppGotFocus();
    EXPECT_EQ(Take(), (Log{"other gotfocus"}));
}

TEST_F(WidgetManagerTest, WheelGoesToTheFocusWidgetWhereverTheMouseIs)
{
    mManager.HandleMouseWheel(120); // no focus: dropped
    Probe& focus = Add("focus", 0, 0);
    Add("other", 20, 0);
    mManager.SetFocus(&focus);
    mManager.HandleMouseMove(25, 5);
    Take();
    // The mouse is over other here, yet other receives nothing.
    mManager.HandleMouseWheel(-120);
    EXPECT_EQ(Take(), (Log{"focus wheel -120"}));
}

TEST_F(WidgetManagerTest, PressOutsideThePopupClosesItBeforeThePressIsDelivered)
{
    Probe& back = Add("back", 0, 0, 100, 100);
    Probe& popup = Make("popup", 10, 10, 20, 20);
    // This also makes popup a child of the manager. mProbes keeps the ownership, so closing the
    // popup takes it out of the tree without deleting it.
    mManager.AddPopupCommandWidget(&popup);
    EXPECT_TRUE(mManager.HasChild(&popup));

    mManager.HandleMouseDown(15, 15, 1); // inside: stays
    mManager.HandleMouseUp(15, 15, 1);
    EXPECT_EQ(mManager.mPopupCommandWidget, &popup);
    Take();

    mManager.HandleMouseDown(50, 50, 1);
    EXPECT_FALSE(mManager.HasChild(&popup));
    EXPECT_EQ(mManager.mPopupCommandWidget, nullptr);
    // popup was the hover widget since the press at 15,15, so it gets a leave when it closes. The
    // search for the pressed widget then finds back.
    EXPECT_EQ(Take(), (Log{"popup leave", "back enter", "back move 50,50", "back down 50,50 b0 c1"}));
    EXPECT_EQ(mManager.mLastDownWidget, &back);
}

TEST_F(WidgetManagerTest, MouseRectsSizeTheManagerAndMapWindowPoints)
{
    // The size is the first rectangle plus its offset on both sides: 1024 + 2 * 16 = 1056 and 768
    // + 2 * 8 = 784.
    mManager.SetMouseRects(IntRect(16, 8, 1024, 768), IntRect(0, 0, 512, 384));
    EXPECT_EQ(mManager.mWidth, 1056);
    EXPECT_EQ(mManager.mHeight, 784);
    int x = 100;
    int y = 383;
    // A point is scaled from the second rectangle to the first and then offset: 100 * 1024 / 512 +
    // 16 = 216 and 383 * 768 / 384 + 8 = 774.
    mManager.MapMousePoint(x, y);
    EXPECT_EQ(x, 216);
    EXPECT_EQ(y, 774);

    // Before the rectangles are set a point passes unchanged.
    WidgetManager fresh(nullptr);
    x = 7;
    y = 9;
    fresh.MapMousePoint(x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
}

TEST_F(WidgetManagerTest, PaintDrawsDirtyTopLevelWidgetsAtTheDestinationOffset)
{
    MemoryImage screen;
    MakeImage(screen, 40, 40, 0xFF000000);
    mManager.mImage = &screen;
    // Painting subtracts the corner of the first rectangle, so b at 20,5 lands at 10,0 in the
    // image.
    mManager.SetMouseRects(IntRect(10, 5, 20, 30), IntRect(0, 0, 20, 30));
    Probe& a = Add("a", 10, 5, 4, 4);
    a.mFill = 0xFFFF0000;
    Probe& b = Add("b", 20, 5, 4, 4);
    b.mFill = 0xFF00FF00;

    EXPECT_TRUE(mManager.PaintDirtyWidgets());
    EXPECT_EQ(PixelAt(screen, 0, 0), 0xFFFF0000u); // (10, 5) is the image's corner
    EXPECT_EQ(PixelAt(screen, 10, 0), 0xFF00FF00u);
    EXPECT_TRUE(a.mLastFastStretch);
    EXPECT_FALSE(a.mLastLinearBlend);
    EXPECT_EQ(mManager.mCurrentG, nullptr);

    // The first pass lowered the flags, so nothing is drawn. After that b alone is marked, which
    // is why a stays at one draw.
    EXPECT_FALSE(mManager.PaintDirtyWidgets());
    // Without 3D the widgets were drawn with fast stretch on and linear blend off; with it the two
    // settings swap.
    mApp.m3D = true;
    b.MarkDirty();
    EXPECT_TRUE(mManager.PaintDirtyWidgets());
    EXPECT_EQ(a.mDraws, 1);
    EXPECT_EQ(b.mDraws, 2);
    EXPECT_TRUE(b.mLastLinearBlend);
    EXPECT_FALSE(b.mLastFastStretch);
}

TEST_F(WidgetManagerTest, OverlaysAreDrawnInAscendingPriority)
{
    MemoryImage screen;
    MakeImage(screen, 10, 10, 0xFF000000);
    mManager.mImage = &screen;
    Probe& a = Add("a", 0, 0);
    Probe& b = Add("b", 0, 0);
    Graphics g(&screen);
    // Stands in for the graphics of a running paint pass. It is reset at the end because g is
    // local and the manager outlives it.
    mManager.mCurrentG = &g;
    mManager.mDeferredOverlays = {{&a, 7}, {&b, 3}, {&a, 5}};
    mManager.mMinDeferredOverlayPriority = 3;
    Take();

    // Draws the entries up to priority 6, sorted to 3 and 5 although they were queued as 7, 3, 5.
    // The entry at 7 stays and becomes the new minimum.
    mManager.FlushOverlays(6);
    EXPECT_EQ(Take(), (Log{"b ontop 3", "a ontop 5"}));
    EXPECT_EQ(mManager.mMinDeferredOverlayPriority, 7);
    mManager.FlushOverlays(WidgetManager::NO_OVERLAY_PRIORITY);
    EXPECT_EQ(Take(), (Log{"a ontop 7"}));
    EXPECT_TRUE(mManager.mDeferredOverlays.empty());
    mManager.mCurrentG = nullptr;
}

TEST_F(WidgetManagerTest, WidgetsRemovedWhileInputIsDeliveredAreDroppedCleanly)
{
    Probe& back = Add("back", 0, 0, 100, 100);
    Probe& a = Add("a", 0, 0, 20, 20);
    Probe& b = Add("b", 30, 0, 20, 20);

    // A widget that leaves in its own press receives the release at once.
    a.mOnEvent = [&](const std::string& e) {
        // The event text goes on with position and button, so it is matched by its beginning.
        if (e.rfind("down", 0) == 0)
            mManager.RemoveChild(&a);
    };
    mManager.HandleMouseDown(5, 5, 1);
    EXPECT_EQ(mManager.mLastDownWidget, nullptr);
    // back lies under the mouse, but the hover stays empty until the real release looks again.
    EXPECT_EQ(mManager.mOverWidget, nullptr);
    const Log pressed = Take();
    EXPECT_EQ(pressed.back(), "a up 5,5 b0 c1");
    mManager.HandleMouseUp(5, 5, 1);
    EXPECT_EQ(mManager.mOverWidget, &back);
    Take();

    // Leaving b removes the widget the mouse is moving onto.
    Probe& c = Add("c", 60, 0, 20, 20);
    mManager.HandleMouseMove(35, 5);
    b.mOnEvent = [&](const std::string& e) {
        if (e == "leave")
            mManager.RemoveChild(&c);
    };
    Take();
    // c is under 65,5 when the move begins and gone once b has handled its leave, so the enter
    // must go to whatever is there afterwards.
    mManager.HandleMouseMove(65, 5);
    EXPECT_EQ(Take(), (Log{"b leave", "back enter", "back move 65,5"}));
    EXPECT_EQ(mManager.mOverWidget, &back);

    // A widget added by an enter callback becomes the hover widget when it
    // lies under the mouse.
    b.mOnEvent = [&](const std::string& e) {
        if (e == "enter")
            mManager.AddChild(&c);
    };
    // c now shares b's area and, added later, lies above it. A single move therefore enters b and
    // then has to pass the hover on to c.
    c.mX = 30;
    mManager.HandleMouseMove(36, 6);
    EXPECT_EQ(mManager.mOverWidget, &c);
    EXPECT_FALSE(b.mIsOver);
    EXPECT_TRUE(c.mIsOver);
}

TEST_F(WidgetManagerTest, ReleaseDownWidgetSendsEveryPendingRelease)
{
    Probe& a = Add("a", 0, 0);
    mManager.HandleMouseDown(3, 4, 1);
    mManager.HandleMouseDown(3, 4, 3);
    Take();
    mManager.ReleaseDownWidget();
    // Buttons 1 and 3 are released one after the other at the last mouse position, logged as b0
    // and b2.
    EXPECT_EQ(Take(), (Log{"a up2 3,4", "a up 3,4 b0 c1", "a up2 3,4", "a up 3,4 b2 c1"}));
    EXPECT_EQ(mManager.mLastDownWidget, nullptr);
    EXPECT_EQ(mManager.mDownButtons, 0);
    EXPECT_FALSE(a.mIsDown);
    mManager.ReleaseDownWidget();
    EXPECT_TRUE(Take().empty());
}

TEST_F(WidgetManagerTest, MouseExitLeavesTheHoverWidget)
{
    Probe& a = Add("a", 0, 0);
    mManager.HandleMouseMove(3, 3);
    Take();
    mManager.HandleMouseExit(-1, -1);
    EXPECT_EQ(Take(), (Log{"a leave"}));
    EXPECT_FALSE(a.mIsOver);
    // Outside the window nothing is re-tracked when widgets change.
    a.SetVisible(false);
    // The last point inside, 3,3, is still on a, so checking it again would make a the hover
    // widget.
    a.SetVisible(true);
    EXPECT_EQ(mManager.mOverWidget, nullptr);
}

TEST_F(WidgetManagerTest, WidgetsOutliveTheManager)
{
    std::vector<std::string> log;
    Probe parent("p", log);
    Probe child("c", log);
    parent.AddChild(&child);
    {
        // The inner block ends the manager before the probes. Its destructor has to clear their
        // pointers to it, or the calls after the block would run on widgets that refer to a
        // destroyed manager.
        WidgetManager manager(nullptr);
        manager.AddChild(&parent);
        manager.HandleMouseMove(1, 1);
    }
    EXPECT_EQ(parent.mWidgetManager, nullptr);
    EXPECT_EQ(child.mWidgetManager, nullptr);
    EXPECT_EQ(parent.mParent, nullptr);
    parent.SetVisible(false);
    child.SetHandCursor(true);
}
