/*
 * Exercises a widget container's child list and the walks over it: ordering, updating, dirty
 * marking, drawing, and joining or leaving a manager. Probes record what happens to them, partly
 * as lines in a shared log and partly as counters and flags, and the tests compare those records
 * with the expected ones. The fixture owns the probes, while the containers hold plain pointers to
 * them. Adding a widget raises dirty flags and reordering one writes to the log, so tests clear
 * these just before the step they measure.
 */
#include "framework/app/widgets/WidgetContainer.h"

#include "WidgetProbe.h"
#include "framework/app/widgets/WidgetFlags.h"
#include "framework/app/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Vorn;
using widgettest::FakeApp;
using widgettest::MakeImage;
using widgettest::PixelAt;
using widgettest::Probe;

namespace {

// Gives the child names from back to front, as mWidgets is kept in draw order. The cast is
// unchecked, so the container may hold nothing but Probes.
std::string Order(WidgetContainer& container)
{
    std::string names;
    for (Widget* child : container.mWidgets)
        names += (names.empty() ? "" : " ") + static_cast<Probe*>(child)->mName;
    return names;
}

// Lowers the flags directly, down through all descendants, without painting, so that flags found
// afterwards come from the step under test.
void ClearDirty(WidgetContainer& container)
{
    container.mDirty = false;
    for (Widget* child : container.mWidgets)
        ClearDirty(*child);
}

// Members are destroyed in reverse order, so the app outlives the manager that holds its address,
// and the log outlives the probes that write to it.
class WidgetContainerTest : public ::testing::Test
{
protected:
    FakeApp mApp;
    WidgetManager mManager{&mApp};
    std::vector<std::string> mLog;
    std::vector<std::unique_ptr<Probe>> mProbes;

    // The two rectangles are equal, so window points map to themselves and the manager becomes 100
    // by 100.
    WidgetContainerTest() { mManager.SetMouseRects(IntRect(0, 0, 100, 100), IntRect(0, 0, 100, 100)); }
    // Probes are destroyed before the manager: each leaves the tree as it goes.
    ~WidgetContainerTest() override { mProbes.clear(); }

    // The probe belongs to mProbes and is in no tree yet. It has its own heap allocation, so the
    // returned reference stays valid when the vector grows.
    Probe& Make(const std::string& name, int x = 0, int y = 0, int width = 10, int height = 10, int z = 0)
    {
        mProbes.push_back(std::make_unique<Probe>(name, mLog, x, y, width, height));
        // Must be set before the probe is added, because the insert position is worked out from
        // it.
        mProbes.back()->mZOrder = z;
        return *mProbes.back();
    }
    Probe& Add(const std::string& name, int x = 0, int y = 0, int width = 10, int height = 10, int z = 0)
    {
        Probe& probe = Make(name, x, y, width, height, z);
        mManager.AddChild(&probe);
        return probe;
    }
};

} // namespace

TEST_F(WidgetContainerTest, InsertionKeepsZOrderAndPlacesTheNewestAsThePositionAllows)
{
    // a has z 0, b and c have z 5, and d takes the z of the row. With z 5, d is added after its
    // equals and sent back just ahead of b, as a is lower. With z 3 there is a single possible
    // place, and with z 0 d can only change sides with a.
    const struct
    {
        int z;
        const char* added;
        const char* sentToBack;
    } cases[] = {
        {5, "a b c d", "a d b c"},
        {3, "a d b c", "a d b c"},
        {0, "a d b c", "d a b c"},
        {9, "a b c d", "a b c d"},
    };
    for (const auto& c : cases) {
        WidgetContainer parent;
        Probe& a = Make("a", 0, 0, 10, 10, 0);
        Probe& b = Make("b", 0, 0, 10, 10, 5);
        Probe& cc = Make("c", 0, 0, 10, 10, 5);
        Probe& d = Make("d", 0, 0, 10, 10, c.z);
        for (Probe* p : {&a, &b, &cc, &d})
            parent.AddChild(p);
        EXPECT_EQ(Order(parent), c.added) << "z " << c.z;
        parent.SendToBack(&d);
        EXPECT_EQ(Order(parent), c.sentToBack) << "z " << c.z;
        parent.BringToFront(&d);
        EXPECT_EQ(Order(parent), c.added) << "z " << c.z;
        // The probes live until the fixture ends, longer than this parent, so they are detached
        // before it goes out of scope.
        parent.RemoveAllChildren();
    }
}

TEST_F(WidgetContainerTest, PlaceBehindAndInFrontRespectZOrder)
{
    WidgetContainer parent;
    Probe& a = Make("a", 0, 0, 10, 10, 0);
    Probe& x = Make("x", 0, 0, 10, 10, 1);
    Probe& b = Make("b", 0, 0, 10, 10, 5);
    Probe& c = Make("c", 0, 0, 10, 10, 5);
    Probe& w = Make("w", 0, 0, 10, 10, 2);
    Probe& stranger = Make("s");
    for (Probe* p : {&a, &x, &b, &c, &w})
        parent.AddChild(p);
    EXPECT_EQ(Order(parent), "a x w b c");

    // A reference of higher z-order: after the last lower child before it.
    parent.PlaceBehind(&w, &c);
    EXPECT_EQ(Order(parent), "a x w b c");
    // A reference of lower z-order: before the first higher child after it.
    parent.PlaceInFront(&w, &a);
    EXPECT_EQ(Order(parent), "a x w b c");
    // x has the lower z-order, so w cannot go behind it and stays in front: z-order wins over the
    // request.
    parent.PlaceBehind(&w, &x);
    EXPECT_EQ(Order(parent), "a x w b c");

    // Equal z-orders follow the reference exactly.
    w.mZOrder = 5;
    // Writing mZOrder moves nothing by itself. This call is what places w among its new equals.
    parent.PlaceInFront(&w, &b);
    EXPECT_EQ(Order(parent), "a x b w c");
    parent.PlaceBehind(&w, &b);
    EXPECT_EQ(Order(parent), "a x w b c");
    // A reference that is not a child stands for the end.
    parent.PlaceBehind(&w, &stranger);
    EXPECT_EQ(Order(parent), "a x b c w");

    mLog.clear();
    parent.BringToFront(&stranger);
    parent.SendToBack(&stranger);
    parent.PlaceInFront(&stranger, &a);
    EXPECT_EQ(Order(parent), "a x b c w");
    EXPECT_TRUE(mLog.empty()); // nothing reordered, nobody told

    // w moves from last place to just before b, the first child of equal z-order, and is told
    // once.
    parent.SendToBack(&w);
    EXPECT_EQ(mLog, std::vector<std::string>{"w zorder"});
    parent.RemoveAllChildren();
}

TEST_F(WidgetContainerTest, UpdateWalkSurvivesRemovalAndReorderingDuringIt)
{
    Probe& a = Add("a");
    Probe& b = Add("b");
    Probe& c = Add("c");
    Probe& d = Add("d");
    // a removes itself, b moves itself to the front (reached again at the end),
    // c removes d before the walk reaches it.
    a.mOnEvent = [&](const std::string& e) {
        if (e == "update")
            mManager.RemoveChild(&a);
    };
    b.mOnEvent = [&](const std::string& e) {
        if (e == "update")
            mManager.BringToFront(&b);
    };
    c.mOnEvent = [&](const std::string& e) {
        if (e == "update")
            mManager.RemoveChild(&d);
    };
    mLog.clear();
    mManager.StepWidgets();
    // After b has moved, the list is c d b, and c then removes d. The walk meets b again at the
    // end, but a widget already updated in this step is not updated twice, so b is logged once.
    EXPECT_EQ(mLog, (std::vector<std::string>{"a update", "b update", "b zorder", "c update"}));
    EXPECT_EQ(Order(mManager), "c b");

    // A child added during the walk is reached in the same pass.
    Probe& e = Make("e");
    c.mOnEvent = [&](const std::string& ev) {
        if (ev == "update")
            mManager.AddChild(&e);
    };
    // Otherwise b would move to the front again and end up behind e in the walk.
    b.mOnEvent = nullptr;
    mLog.clear();
    mManager.StepWidgets();
    EXPECT_EQ(mLog, (std::vector<std::string>{"c update", "b update", "e update"}));
}

// FlagChange takes the bits to add, then the bits to remove. A widget's own change is applied
// before it runs, and its children start from the result.
TEST_F(WidgetContainerTest, FlagsModifierTravelsDownTheDrawAndUpdateWalks)
{
    MemoryImage screen;
    MakeImage(screen, 100, 100, 0xFF000000);
    mManager.mImage = &screen;
    const struct
    {
        int flag;
        bool childAddsBack;
        bool parentRuns;
        bool childRuns;
    } cases[] = {
        {WidgetFlags::Draw, false, false, false},
        {WidgetFlags::Draw, true, false, true},
        {WidgetFlags::Update, false, false, false},
        {WidgetFlags::Update, true, false, true},
    };
    for (const auto& c : cases) {
        Probe& parent = Add("p", 0, 0, 50, 50);
        Probe& child = Make("c", 5, 5, 10, 10);
        parent.AddChild(&child);
        parent.mWidgetFlagsMod = FlagChange(0, c.flag);
        // Adding the bit back is enough for the child to run, because the walk still enters the
        // children of a widget that is itself skipped.
        if (c.childAddsBack)
            child.mWidgetFlagsMod = FlagChange(c.flag, 0);
        mManager.StepWidgets();
        mManager.PaintDirtyWidgets();
        const bool parentRan = c.flag == WidgetFlags::Draw ? parent.mDraws > 0 : parent.mUpdates > 0;
        const bool childRan = c.flag == WidgetFlags::Draw ? child.mDraws > 0 : child.mUpdates > 0;
        EXPECT_EQ(parentRan, c.parentRuns) << c.flag << " " << c.childAddsBack;
        EXPECT_EQ(childRan, c.childRuns) << c.flag << " " << c.childAddsBack;
        mManager.RemoveChild(&parent);
        parent.RemoveChild(&child);
    }
}

// The change given to PushModalBase applies to the sibling ahead of the modal widget in the child
// list, and reaches nested through its parent. The modal widget and the one after it keep their
// flags.
TEST_F(WidgetContainerTest, WidgetsBeforeTheModalOneGetTheUnderModalFlags)
{
    Probe& below = Add("below");
    Probe& nested = Make("nested");
    below.AddChild(&nested);
    Probe& modal = Add("modal");
    Probe& after = Add("after");
    mManager.PushModalBase(&modal, FlagChange(0, WidgetFlags::Update | WidgetFlags::Draw));

    mManager.StepWidgets();
    EXPECT_EQ(below.mUpdates, 0);
    EXPECT_EQ(nested.mUpdates, 0);
    EXPECT_EQ(modal.mUpdates, 1);
    EXPECT_EQ(after.mUpdates, 1);

    MemoryImage screen;
    MakeImage(screen, 100, 100, 0xFF000000);
    mManager.mImage = &screen;
    // Everything is marked dirty, so below stays undrawn because of its flags and not for want of
    // a dirty mark.
    mManager.MarkTreeDirty();
    mManager.PaintDirtyWidgets();
    EXPECT_EQ(below.mDraws, 0);
    EXPECT_EQ(modal.mDraws, 1);
    EXPECT_EQ(after.mDraws, 1);
    EXPECT_EQ(below.mLastDrawFlags & WidgetFlags::Draw, 0);
    EXPECT_NE(after.mLastDrawFlags & WidgetFlags::Draw, 0);

    mManager.PopModalBase(&modal);
    mManager.StepWidgets();
    EXPECT_EQ(below.mUpdates, 1);
    EXPECT_EQ(nested.mUpdates, 1);
}

TEST_F(WidgetContainerTest, AWidgetUpdatesOncePerStepAndAlwaysDirtyMarksIt)
{
    Probe& a = Add("a");
    a.mWidgetFlagsMod = FlagChange(WidgetFlags::AlwaysDirty, 0);
    mManager.StepWidgets();
    ClearDirty(mManager);
    // The flags have just been cleared, so the true result comes from AlwaysDirty marking a during
    // the step.
    EXPECT_TRUE(mManager.StepWidgets());
    EXPECT_TRUE(a.mDirty);
    EXPECT_EQ(a.mUpdates, 2);
    EXPECT_EQ(a.mUpdateCount, 2);
    EXPECT_EQ(mManager.mUpdateCount, 2);
    EXPECT_EQ(mManager.mLastWidgetUpdateCount, 2);

    // The fractional pass runs UpdateFraction, not Update.
    mManager.StepWidgetsFraction(0.5f);
    EXPECT_EQ(a.mUpdates, 2);
    EXPECT_EQ(a.mFractionUpdates, 1);
}

TEST_F(WidgetContainerTest, OpaqueDirtyWidgetMarksOverlappingWidgetsAboveOnly)
{
    Probe& bottom = Add("bottom", 0, 0, 50, 50);
    Probe& mid = Add("mid", 10, 10, 20, 20);
    Probe& top = Add("top", 15, 15, 10, 10);
    Probe& apart = Add("apart", 80, 80, 10, 10);
    Probe& hidden = Add("hidden", 10, 10, 10, 10);
    hidden.SetVisible(false);
    ClearDirty(mManager);

    // mid is opaque and spans 10 to 30 on both axes. top overlaps it from above and must be
    // painted over it again, while bottom needs nothing, since mid simply covers it.
    mid.MarkDirty();
    EXPECT_TRUE(mid.mDirty);
    EXPECT_TRUE(top.mDirty);
    EXPECT_FALSE(bottom.mDirty);
    EXPECT_FALSE(apart.mDirty);
    EXPECT_FALSE(hidden.mDirty);
    EXPECT_TRUE(mManager.mDirty);
}

TEST_F(WidgetContainerTest, AlphaDirtyWidgetMarksDownToTheFirstOpaqueCover)
{
    Probe& base = Add("base", 0, 0, 100, 100);
    Probe& cover = Add("cover", 0, 0, 50, 50);
    Probe& glass = Add("glass", 5, 5, 40, 40);
    glass.mHasTransparencies = true;
    Probe& side = Add("side", 25, 25, 40, 40); // overlaps, does not cover
    Probe& target = Add("target", 10, 10, 20, 20);
    target.mHasAlpha = true;
    Probe& above = Add("above", 25, 25, 10, 10);
    Probe& apart = Add("apart", 70, 70, 5, 5);
    ClearDirty(mManager);

    // target has alpha, so what shows through it must be painted again first. Going down, side
    // overlaps without covering the area 10 to 30, glass covers it but is transparent, and the
    // opaque cover, 0 to 50, ends the search.
    target.MarkDirty();
    EXPECT_TRUE(target.mDirty);
    EXPECT_TRUE(side.mDirty);
    EXPECT_TRUE(glass.mDirty);
    EXPECT_TRUE(cover.mDirty);
    EXPECT_FALSE(base.mDirty); // beneath the cover
    EXPECT_TRUE(above.mDirty);
    EXPECT_FALSE(apart.mDirty);

    // Only the part on screen has to be covered.
    ClearDirty(mManager);
    // At -10 with size 20, target shows just 0 to 10 on each axis, which the shrunken cover fills
    // exactly. Measured against the whole of target, cover would be too small and base would be
    // marked.
    target.mX = -10;
    target.mY = -10;
    cover.mWidth = 10;
    cover.mHeight = 10;
    glass.mX = 60;
    side.mX = 60;
    target.MarkDirty();
    EXPECT_TRUE(cover.mDirty);
    EXPECT_FALSE(base.mDirty);
}

TEST_F(WidgetContainerTest, DrawPassTranslatesClipsAndClearsOnlyDrawnFlags)
{
    MemoryImage screen;
    MakeImage(screen, 40, 40, 0xFF000000);
    mManager.mImage = &screen;
    // parent spans 5 to 25, and child, at 15 within it, spans 20 to 30. Point 22 lies in both; 27
    // is beyond the parent's edge and turns green only without clipping.
    for (const bool clip : {true, false}) {
        Probe& parent = Add("p", 5, 5, 20, 20);
        parent.mFill = 0xFFFF0000;
        parent.mClip = clip;
        Probe& child = Make("c", 15, 15, 10, 10);
        child.mFill = 0xFF00FF00;
        parent.AddChild(&child);
        Probe& hidden = Add("h", 0, 0, 2, 2);
        hidden.mFill = 0xFF0000FF;
        hidden.SetVisible(false);
        hidden.mDirty = true;

        EXPECT_TRUE(mManager.PaintDirtyWidgets());
        EXPECT_EQ(PixelAt(screen, 6, 6), 0xFFFF0000u);
        EXPECT_EQ(PixelAt(screen, 22, 22), 0xFF00FF00u);
        EXPECT_EQ(PixelAt(screen, 27, 27), clip ? 0xFF000000u : 0xFF00FF00u);
        EXPECT_EQ(PixelAt(screen, 0, 0), 0xFF000000u);
        EXPECT_FALSE(parent.mDirty);
        EXPECT_FALSE(child.mDirty);
        EXPECT_TRUE(hidden.mDirty); // an invisible widget keeps its flag

        EXPECT_FALSE(mManager.PaintDirtyWidgets()); // only the hidden one is dirty
        EXPECT_EQ(parent.mDraws, 1);
        mManager.RemoveChild(&parent);
        mManager.RemoveChild(&hidden);
        parent.RemoveChild(&child);
        MakeImage(screen, 40, 40, 0xFF000000);
    }
}

TEST_F(WidgetContainerTest, JoiningAndLeavingTheManagerCarriesTheSubtree)
{
    Probe& parent = Make("p", 10, 10, 30, 30);
    Probe& child = Make("c", 5, 5, 10, 10);
    Probe& grandchild = Make("g", 1, 1, 2, 2);
    parent.AddChild(&child);
    child.AddChild(&grandchild);
    EXPECT_EQ(grandchild.mWidgetManager, nullptr);

    // The subtree was built first, so joining must hand the manager down to the grandchild too.
    // Its absolute position is the sum 10 + 5 + 1 on each axis.
    mManager.AddChild(&parent);
    EXPECT_EQ(grandchild.mWidgetManager, &mManager);
    EXPECT_EQ(grandchild.GetAbsolutePosition(), Point(16, 16));
    EXPECT_TRUE(parent.mDirty);

    Probe& under = Add("under", 0, 0, 60, 60);
    // under was added last and lay on top. It has to be beneath parent for the removal to uncover
    // it.
    mManager.SendToBack(&under);
    ClearDirty(mManager);
    mManager.RemoveChild(&parent);
    EXPECT_EQ(parent.mParent, nullptr);
    EXPECT_EQ(grandchild.mWidgetManager, nullptr);
    EXPECT_EQ(child.mParent, &parent);
    EXPECT_TRUE(under.mDirty); // what the subtree covered shows again
    EXPECT_FALSE(mManager.HasChild(&parent));

    // Removing a widget that is not a child does nothing.
    mManager.RemoveChild(&parent);
    EXPECT_EQ(Order(mManager), "under");
}

TEST_F(WidgetContainerTest, AddingAChildOfAnotherContainerMovesIt)
{
    Probe& first = Add("first");
    Probe& second = Add("second");
    Probe& child = Make("c");
    first.AddChild(&child);
    second.AddChild(&child);
    EXPECT_FALSE(first.HasChild(&child));
    EXPECT_TRUE(second.HasChild(&child));
    EXPECT_EQ(child.mParent, &second);
    second.AddChild(&child); // twice: nothing
    EXPECT_EQ(second.mWidgets.size(), 1u);
}

TEST_F(WidgetContainerTest, RemoveAllChildrenCanDeleteTheWholeSubtree)
{
    int deleted = 0;
    struct Counted : Probe
    {
        int* mDeleted;
        Counted(std::vector<std::string>& log, int* deleted) : Probe("x", log), mDeleted(deleted) {}
        ~Counted() override { ++*mDeleted; }
    };
    Probe& root = Add("root");
    // Made with plain new and kept out of mProbes, since RemoveAllChildren deletes them and a
    // second owner would delete them again.
    auto* child = new Counted(mLog, &deleted);
    child->AddChild(new Counted(mLog, &deleted));
    root.AddChild(child);
    root.AddChild(new Counted(mLog, &deleted));

    // With both arguments true, nested children are deleted too: two directly under root and one
    // below them make 3.
    root.RemoveAllChildren(true, true);
    EXPECT_EQ(deleted, 3);
    EXPECT_TRUE(root.mWidgets.empty());
}

TEST_F(WidgetContainerTest, LiesBelowFollowsTheDrawOrder)
{
    Probe& a = Add("a");
    Probe& a1 = Make("a1");
    Probe& a2 = Make("a2");
    a.AddChild(&a1);
    a.AddChild(&a2);
    Probe& b = Add("b");
    Probe& stranger = Make("s");

    // The draw order is a, a1, a2, b, with a parent ahead of its children. The answer is whether
    // the first argument is met before the second, hence true for a1 against a widget outside the
    // tree and false when neither is found.
    EXPECT_TRUE(mManager.LiesBelow(&a2, &b));
    EXPECT_FALSE(mManager.LiesBelow(&b, &a1));
    EXPECT_TRUE(mManager.LiesBelow(&a, &a1));
    EXPECT_TRUE(mManager.LiesBelow(&a1, &stranger));
    EXPECT_FALSE(mManager.LiesBelow(&stranger, &stranger));
}

TEST_F(WidgetContainerTest, DeletingAWidgetStillInTheTreeLeavesNoReferences)
{
    Probe& parent = Add("p", 0, 0, 50, 50);
    auto child = std::make_unique<Probe>("c", mLog, 5, 5, 10, 10);
    child->mWantsFocus = true;
    parent.AddChild(child.get());
    // The press lands on child, which spans 5 to 15, and makes it hover, focus and pressed widget,
    // so all three pointers are set when it is deleted.
    mManager.HandleMouseDown(7, 7, 1);
    EXPECT_EQ(mManager.mOverWidget, child.get());
    EXPECT_EQ(mManager.mFocusWidget, child.get());
    EXPECT_EQ(mManager.mLastDownWidget, child.get());

    child.reset();
    EXPECT_TRUE(parent.mWidgets.empty());
    EXPECT_EQ(mManager.mOverWidget, nullptr);
    EXPECT_EQ(mManager.mFocusWidget, nullptr);
    EXPECT_EQ(mManager.mLastDownWidget, nullptr);
    mManager.HandleMouseUp(7, 7, 1);
    mManager.HandleMouseMove(8, 8);
    EXPECT_EQ(mManager.mOverWidget, &parent);
}

TEST_F(WidgetContainerTest, MarkTreeDirtyReachesEveryDescendant)
{
    Probe& a = Add("a");
    Probe& a1 = Make("a1");
    // Two levels below a, so marking direct children alone would miss it.
    Probe& a11 = Make("a11");
    a.AddChild(&a1);
    a1.AddChild(&a11);
    ClearDirty(mManager);
    mManager.MarkTreeDirty();
    EXPECT_TRUE(mManager.mDirty);
    EXPECT_TRUE(a.mDirty);
    EXPECT_TRUE(a1.mDirty);
    EXPECT_TRUE(a11.mDirty);
}
