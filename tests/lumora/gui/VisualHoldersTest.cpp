// The visual holders overlay: drags and arrow moves with undo and redo,
// wheel cycling, the property window's selection, and holders that come and
// go.

#include "../FakePropertyWindow.h"
#include "../LumoraTestApp.h"
#include "../StandardPropertyManagers.h"

#include "framework/app/widgets/WidgetManager.h"
#include "lumora/ControlPropertyHolder.h"
#include "lumora/RectanglePropertyHolder.h"
#include "lumora/gui/Control.h"
#include "lumora/gui/LumoraVisualHoldersEventListener.h"
#include "lumora/gui/LumoraVisualHoldersManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace vantr::lumora;
using vantr::math::Point2;

namespace {

constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kLeft = 37;
constexpr int kRight = 39;
constexpr int kDown = 40;
// Control with a letter arrives as the letter's place in the alphabet, and Z is the 26th.
constexpr char16_t kCtrlZ = 26;

// Keeps the key codes in order of arrival, without the holder they came for. The control_mode flag
// the tests read belongs to the base class.
class KeyLog : public LumoraVisualHoldersEventListener
{
public:
    void key_pressed(RectanglePropertyHolderBase*, int key_code) override { keys.push_back(key_code); }
    std::vector<int> keys;
};

// Runs the overlay against a test application, with input going through the real widget manager.
// The order of the members matters: widgets refers into app, and the overlay, declared after app,
// is destroyed before it.
class VisualHolders : public testing::Test, protected lumoratest::StandardPropertyManagers
{
protected:
    lumoratest::LumoraTestApp app;
    Vorn::WidgetManager& widgets = *app.mWidgetManager;
    // Optional so that it is built in the constructor's body, once the other members exist.
    std::optional<LumoraVisualHoldersManager> overlay;
    lumoratest::FakePropertyWindow window;

    VisualHolders()
    {
        overlay.emplace();
        LumoraVisualHoldersManager::publish(&*overlay);
        // Both rectangles are the same, so the tests' mouse coordinates reach the widgets
        // unscaled.
        widgets.SetMouseRects(Vorn::IntRect(0, 0, 640, 480), Vorn::IntRect(0, 0, 640, 480));
        overlay->activate();
    }

    // Building a holder is enough for the overlay to find it, and destroying it takes it out
    // again. Tests must therefore keep the returned pointer for as long as the holder should take
    // part.
    std::unique_ptr<RectanglePropertyHolder> holder(const std::string& name, int x, int y)
    {
        return std::make_unique<RectanglePropertyHolder>(name, Point2<int>(x, y),
                                                         vantr::math::Dimensions2<int>(100, 100), false);
    }

    void drag(int x, int y, int to_x, int to_y)
    {
        // The move comes first so that the holder under the pointer is the hovered one when the
        // button goes down. The stop halfway makes two drag events, which still count as one entry
        // in the history.
        widgets.HandleMouseMove(x, y);
        widgets.HandleMouseDown(x, y, 1);
        widgets.HandleMouseDrag((x + to_x) / 2, (y + to_y) / 2);
        widgets.HandleMouseDrag(to_x, to_y);
        widgets.HandleMouseUp(to_x, to_y, 1);
    }
    // The release matters as much as the press: it closes the group of moves that one undo takes
    // back.
    void press(int key)
    {
        widgets.HandleKeyDown(key);
        widgets.HandleKeyUp(key);
    }
    void undo() { widgets.HandleKeyChar(kCtrlZ); }
    void redo()
    {
        // Undo and redo send the same character, so only the held Shift tells them apart. It is
        // let go again at the end, or the next undo would be another redo.
        widgets.HandleKeyDown(kShift);
        widgets.HandleKeyChar(kCtrlZ);
        widgets.HandleKeyUp(kShift);
    }
};

} // namespace

TEST_F(VisualHolders, SwitchingOnCoversTheWindowAndBlocksTheScreensInput)
{
    EXPECT_TRUE(overlay_active());
    EXPECT_TRUE(widgets.HasChild(&overlay->widget()));
    EXPECT_EQ(widgets.mFocusWidget, &overlay->widget());
    EXPECT_EQ(overlay->widget().GetRect(), Vorn::IntRect(0, 0, app.mWidth, app.mHeight));
    overlay->deactivate();
    EXPECT_FALSE(overlay_active());
    EXPECT_FALSE(widgets.HasChild(&overlay->widget()));
    LumoraVisualHoldersManager::publish(nullptr);
    EXPECT_FALSE(overlay_active()) << "no manager published";
}

TEST_F(VisualHolders, ADragMovesTheHolderAndUndoAndRedoReplayIt)
{
    auto panel = holder("menu/panel", 50, 50);
    // The holder moves by the distance dragged, 10 and 5, and does not jump to the pointer.
    drag(60, 60, 70, 65);
    EXPECT_EQ(panel->position(), (Point2<int>(60, 55)));
    EXPECT_EQ(held(*lang, "menu/panel", "position"), "60; 55") << "the move is the property";
    undo();
    EXPECT_EQ(panel->position(), (Point2<int>(50, 50)));
    redo();
    EXPECT_EQ(panel->position(), (Point2<int>(60, 55)));
    undo();
    undo(); // nothing left to undo
    EXPECT_EQ(panel->position(), (Point2<int>(50, 50)));
}

TEST_F(VisualHolders, ADragEndingWhereItStartedLeavesNoUndoEntry)
{
    auto panel = holder("menu/panel", 50, 50);
    // The drags take the panel from (50, 50) to (60, 50) and then to (80, 70). The third covers no
    // distance, so the first undo goes back to (60, 50).
    drag(60, 60, 70, 60);
    drag(70, 60, 90, 80);
    drag(90, 80, 90, 80);
    undo();
    EXPECT_EQ(panel->position(), (Point2<int>(60, 50))) << "the second drag was the last entry";
    drag(400, 400, 420, 420); // over no holder: nothing moves, nothing recorded
    undo();
    EXPECT_EQ(panel->position(), (Point2<int>(50, 50)));
}

TEST_F(VisualHolders, ArrowKeysMoveTheSelectedHoldersOneGroupPerHold)
{
    auto panel = holder("menu/panel", 50, 50);
    auto other = holder("menu/other", 300, 300);
    press(kRight);
    EXPECT_EQ(panel->position(), (Point2<int>(50, 50))) << "nothing selected";

    window.selection = {panel->set(), other->set()};
    // Two presses add 2 to x in two entries. The five repeats before a single release add 5 to y
    // in one entry. An entry covers both selected holders, so each undo moves them back together.
    press(kRight);
    press(kRight);
    for (int i = 0; i < 5; ++i)
        widgets.HandleKeyDown(kDown); // held: the key repeats
    widgets.HandleKeyUp(kDown);
    EXPECT_EQ(panel->position(), (Point2<int>(52, 55)));
    EXPECT_EQ(other->position(), (Point2<int>(302, 305)));
    undo();
    EXPECT_EQ(panel->position(), (Point2<int>(52, 50))) << "five repeats are one entry";
    undo();
    EXPECT_EQ(panel->position(), (Point2<int>(51, 50))) << "two presses are two entries";
    EXPECT_EQ(other->position(), (Point2<int>(301, 300)));
}

TEST_F(VisualHolders, ArrowsAreIgnoredDuringADrag)
{
    auto panel = holder("menu/panel", 50, 50);
    window.selection = {panel->set()};
    widgets.HandleMouseMove(60, 60);
    widgets.HandleMouseDown(60, 60, 1);
    // The arrow comes between button down and drag. Had it counted, the panel would end at 54, or
    // one undo would not bring it back to 50.
    press(kLeft);
    widgets.HandleMouseDrag(65, 60);
    widgets.HandleMouseUp(65, 60, 1);
    EXPECT_EQ(panel->position(), (Point2<int>(55, 50)));
    undo();
    EXPECT_EQ(panel->position(), (Point2<int>(50, 50)));
}

TEST_F(VisualHolders, WithControlHeldKeysGoToTheSelectedHoldersListeners)
{
    auto panel = holder("menu/panel", 50, 50);
    auto keys = std::make_shared<KeyLog>();
    overlay->add_listener(panel.get(), keys);
    window.selection = {panel->set()};
    // Control itself is the first key the listener gets, after which the arrow goes to the
    // listener instead of moving the panel. Releasing Control ends the mode and logs nothing.
    widgets.HandleKeyDown(kControl);
    EXPECT_TRUE(keys->control_mode);
    press(kRight);
    widgets.HandleKeyUp(kControl);
    EXPECT_FALSE(keys->control_mode);
    EXPECT_EQ(keys->keys, (std::vector<int>{kControl, kRight}));
    EXPECT_EQ(panel->position(), (Point2<int>(50, 50))) << "arrows move nothing then";
}

TEST_F(VisualHolders, TheWheelCyclesThroughStackedHolders)
{
    // All three holders cover (50, 50), and the one built last lies on top.
    auto a = holder("menu/a", 0, 0);
    auto b = holder("menu/b", 10, 10);
    auto c = holder("menu/c", 20, 20);
    widgets.HandleMouseMove(50, 50);
    // The hovered holder is the one a drag takes: the topmost first.
    const auto dragged_after = [&](int delta) {
        if (delta != 0)
            widgets.HandleMouseWheel(delta);
        // A trial drag of one pixel shows which holder is hovered: the one whose x changed. If
        // several moved, the answer would have several letters and the comparison would fail.
        const int before[] = {a->position().x, b->position().x, c->position().x};
        drag(50, 50, 51, 50);
        std::string moved;
        if (a->position().x != before[0])
            moved += "a";
        if (b->position().x != before[1])
            moved += "b";
        if (c->position().x != before[2])
            moved += "c";
        // Puts the holder back, so each trial starts from the same positions. The wheel's choice
        // lasts from one call to the next.
        undo();
        return moved;
    };
    EXPECT_EQ(dragged_after(0), "c");
    EXPECT_EQ(dragged_after(120), "b");
    EXPECT_EQ(dragged_after(120), "a");
    EXPECT_EQ(dragged_after(120), "c") << "three turns come round";
    // Turning back from "c" goes straight to "a", so the cycle closes in both directions.
    EXPECT_EQ(dragged_after(-120), "a");
}

TEST_F(VisualHolders, HoldersThatGoLeaveTheHistory)
{
    auto panel = holder("menu/panel", 50, 50);
    auto gone = holder("menu/gone", 300, 300);
    drag(60, 60, 70, 60);
    drag(310, 310, 320, 310);
    // The newest entry belongs to this holder. Destroying it drops that entry, so the next undo
    // reaches the panel's drag instead of being spent on nothing.
    gone.reset();
    undo(); // the group of the holder that went is dropped
    EXPECT_EQ(panel->position(), (Point2<int>(50, 50)));

    // This control is on no screen, which makes its holder not editable. The holder covers (60,
    // 60) as well, so the drag has to pass it over to reach the panel and take it from 50 to 70.
    // The control is declared first because the holder refers to it and must be destroyed before
    // it.
    auto invisible = std::make_unique<Control>();
    invisible->set_dimensions({100, 100});
    ControlPropertyHolder off_screen(*invisible, "menu/off_screen");
    drag(60, 60, 80, 60);
    EXPECT_EQ(panel->position(), (Point2<int>(70, 50))) << "a holder that is not editable is passed over";
}

TEST_F(VisualHolders, TheRightButtonShowsTheHolderInThePropertyWindow)
{
    auto panel = holder("menu/panel", 50, 50);
    widgets.HandleMouseMove(60, 70);
    // A button count of -1 stands for the right button, where the drags use 1 for the left.
    widgets.HandleMouseDown(60, 70, -1);
    widgets.HandleMouseUp(60, 70, -1);
    ASSERT_EQ(window.shown_sets.size(), 1u);
    EXPECT_EQ(window.shown_sets[0], panel->set());
    EXPECT_EQ(window.shown_x, 60) << "no main window: the client area is at the desktop's origin";
    EXPECT_EQ(window.shown_y, 70);
}

TEST_F(VisualHolders, SwitchingOffForgetsTheHistory)
{
    auto panel = holder("menu/panel", 50, 50);
    drag(60, 60, 70, 60);
    // Switching off empties the history, so the undo after switching on again finds nothing and
    // the panel stays where the drag left it.
    overlay->deactivate();
    overlay->activate();
    undo();
    EXPECT_EQ(panel->position(), (Point2<int>(60, 50)));
}
