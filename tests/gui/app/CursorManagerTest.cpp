// The game's cursor set: fourteen named types with the framework cursors
// that stand in while it is off, hot spots from the skin, the hand of the
// framework drawn over the selected type, and the system pointer's display
// counter.

#include "GuiTestApp.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/app/CursorManager.h"
#include "gui/app/SessionControllerBase.h"
#include "platform/window/CursorDisplay.h"
#include "lumora/ConfigDocument.h"

#include <gtest/gtest.h>

using vantr::game::CursorManager;
using guitest::GuiTestApp;

namespace {

// The image colours as drawn_at() returns them, with the low four bits of each colour channel
// masked off: 0xFFFF0000 becomes 0xFFF00000.
constexpr uint32_t kRed = 0xFFF00000u;
constexpr uint32_t kGreen = 0xFF00F000u;

TEST(CursorTypes, NameTheirFileAndTheFrameworkCursorThatStandsIn)
{
    struct Row
    {
        int type;
        const char* name;
        int framework;
    };
    // The rows for -1 and 14 lie just outside the range 0 to 13 and share the empty name and
    // framework cursor 11.
    const Row rows[] = {
        {-1, "", 11},           {0, "pointer", 0},        {1, "candle", 1},     {2, "match", 1},
        {3, "lock_open", 1},    {4, "lock", 1},           {5, "magnify", 1},    {6, "attach", 1},
        {7, "turn_on", 1},      {8, "turn_off", 1},       {9, "ghost_inside", 1}, {10, "ghost_outside", 0},
        {11, "hand", 1},        {12, "dragging", 2},      {13, "blot_eraser", 1}, {14, "", 11},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CursorManager::type_name(row.type), row.name) << row.type;
        EXPECT_EQ(CursorManager::framework_cursor(row.type), row.framework) << row.type;
    }
    // This mapping is not the inverse of the one above. Eleven types stand in as framework cursor
    // 1, yet 1 leads back only to type 11, while 3 and 10 fall back to the pointer.
    const int drawn[][2] = {{0, 0}, {1, 11}, {2, 12}, {11, -1}, {3, 0}, {10, 0}};
    for (const auto& pair : drawn)
        EXPECT_EQ(CursorManager::type_of_framework_cursor(pair[0]), pair[1]) << pair[0];
}

// Only two types have image files, and only the pointer has an offset in the skin, so the tests
// can tell a given hot spot from a computed one and a loaded image from a missing one.
class Cursors : public testing::Test
{
protected:
    GuiTestApp app;
    CursorManager cursors;

    void SetUp() override
    {
        app.make_skins("<cursors><pointer offset=\"3,4\"/></cursors>");
        app.write_image("data/gui/cursors/pointer.png", 8, 8, 0xFFFF0000u);
        app.write_image("data/gui/cursors/hand.png", 16, 10, 0xFF00FF00u);
    }

    // The colour drawn at (x, y) of a cleared 200 x 200 frame.
    uint32_t drawn_at(int x, int y)
    {
        // Every call draws on a new frame, so an earlier cursor cannot show through and 0 means
        // nothing was drawn there. The coordinates must stay within 0 to 199, as the index is not
        // checked.
        Vorn::MemoryImage frame;
        frame.Create(200, 200);
        frame.Clear();
        Vorn::Graphics g(&frame);
        cursors.draw(g);
        // Opaque tints keep the channels within a step of the image's.
        return frame.GetBits()[y * 200 + x] & 0xFFF0F0F0u;
    }
};

TEST_F(Cursors, SwitchingOnLoadsTheWholeSetAndSelectsThePointer)
{
    cursors.set_enabled(true);
    EXPECT_EQ(cursors.type(), 0);
    EXPECT_EQ(cursors.current_cursor_data().hot_spot, (vantr::math::Point2<int>{3, 4})) << "the skin's offset";
    cursors.set_cursor(11);
    EXPECT_EQ(cursors.type(), 11);
    // The hand has no offset in the skin, and half of its 16 x 10 image is (8, 5).
    EXPECT_EQ(cursors.current_cursor_data().hot_spot, (vantr::math::Point2<int>{8, 5})) << "the image's middle";
    cursors.set_cursor(5);
    EXPECT_EQ(cursors.type(), 5) << "every type has an entry";
    EXPECT_EQ(cursors.current_cursor_data().image, nullptr) << "a file that is missing leaves it without image";
    // A number outside the set leaves no type selected and no data, unlike type 5 above, which
    // keeps an entry without an image.
    cursors.set_cursor(42);
    EXPECT_EQ(cursors.type(), -1);
    EXPECT_EQ(cursors.cursor_data(), nullptr);

    cursors.set_enabled(false);
    EXPECT_EQ(cursors.current_cursor_data().image, nullptr);
    cursors.set_cursor(12);
    // Type 12 stands in as framework cursor 2, as in the table of the first test.
    EXPECT_EQ(app.GetSelectedCursor(), 2) << "off, a type selects the framework's cursor";
    cursors.set_cursor(-1);
    EXPECT_EQ(app.GetSelectedCursor(), 11);
}

TEST_F(Cursors, TheCursorIsDrawnAtItsHotSpotAndTheFrameworkHandWins)
{
    // The framework's hand takes precedence over the selected type, so the test starts from
    // framework cursor 0.
    app.SelectCursor(0);
    EXPECT_EQ(drawn_at(97, 96), 0u) << "nothing while off";
    cursors.set_enabled(true);
    cursors.set_position({100, 100});
    // The corner is (100 - 3, 100 - 4) = (97, 96), and the 8 x 8 image covers 97 to 104 across and
    // 96 to 103 down. The checks take its first and last pixels and a neighbour outside each.
    EXPECT_EQ(drawn_at(97, 96), kRed) << "the image's corner at the position minus the hot spot";
    EXPECT_EQ(drawn_at(96, 96), 0u);
    EXPECT_EQ(drawn_at(104, 103), kRed);
    EXPECT_EQ(drawn_at(105, 104), 0u);

    app.SelectCursor(1); // a widget asks for the hand
    // With hot spot (8, 5) the 16 x 10 hand covers (92, 95) to (107, 104). The selected type is
    // still the pointer.
    EXPECT_EQ(drawn_at(92, 95), kGreen);
    EXPECT_EQ(drawn_at(107, 104), kGreen);
    app.SelectCursor(0);

    cursors.hide_os_cursor();
    EXPECT_EQ(drawn_at(97, 96), 0u) << "a hidden cursor is not drawn";
    cursors.show_os_cursor();
    cursors.set_alpha(0);
    EXPECT_EQ(drawn_at(97, 96), 0u) << "drawn with its opacity";
}

// Beside the frame (on a full screen's bars, or outside the window) the
// pointer is drawn on the frame's edge nearest to it.
TEST_F(Cursors, APointerBesideTheFrameIsDrawnOnItsEdge)
{
    app.SelectCursor(0);
    cursors.set_enabled(true);
    // The position is clamped to 0 to 199 before the hot spot is subtracted. For (250, -13) that
    // gives (199, 0) and an image corner at (196, -4), so the image shows from column 196 in rows
    // 0 to 3, and column 195 stays clear.
    const struct
    {
        int x, y;             // the pointer
        int drawn_x, drawn_y; // a pixel of the image there (its hot spot 3, 4)
        int clear_x, clear_y; // one just beside the image
    } cases[] = {{-85, 120, 0, 116, 5, 123}, {250, -13, 196, 3, 195, 0}, {400, 300, 199, 199, 195, 195}};
    for (const auto& c : cases) {
        cursors.set_position({c.x, c.y});
        EXPECT_EQ(drawn_at(c.drawn_x, c.drawn_y), kRed) << c.x << "," << c.y;
        EXPECT_EQ(drawn_at(c.clear_x, c.clear_y), 0u) << c.x << "," << c.y;
    }
}

TEST(CursorDisplay, CountsShowsAndHidesLikeTheSystemCounter)
{
    // The counter belongs to the process, so it starts from a known value here.
    platform::CursorDisplay::reset();
    CursorManager cursors;
    cursors.hide_os_cursor();
    cursors.hide_os_cursor();
    EXPECT_FALSE(cursors.os_cursor_visible());
    EXPECT_EQ(platform::CursorDisplay::count(), -2) << "neither checks the old value";
    // The count goes from -2 to -1. The manager now reports its own pointer as visible, while the
    // system counter shows it only from 0 upwards, which the next show(true) reaches.
    cursors.show_os_cursor();
    EXPECT_TRUE(cursors.os_cursor_visible());
    EXPECT_FALSE(platform::CursorDisplay::visible()) << "one show does not balance two hides";
    EXPECT_EQ(platform::CursorDisplay::show(true), 0);
    EXPECT_TRUE(platform::CursorDisplay::visible());
}

TEST_F(Cursors, OnceLoadedEveryTickFollowsTheUserSwitch)
{
    app.make_screen_system();
    // A controller without the start flow.
    app.system->set_pending_controller(
        std::make_shared<vantr::game::gui::SessionControllerBase>(app.system.get(), &app.profile_list));
    auto& config = vantr::lumora::user_config();
    config.set_bool("screen/@custom_cursors", true);
    app.system->calculate();
    CursorManager& managed = app.system->cursor_manager();
    EXPECT_FALSE(managed.enabled()) << "off until every resource is loaded";
    // Once the set has been switched on by hand, each calculate() below follows the user's switch.
    managed.set_enabled(true);
    // Type 3 serves as a marker: a reload selects type 0, so finding 3 after the tick proves that
    // none happened.
    managed.set_cursor(3);
    app.system->calculate();
    EXPECT_TRUE(managed.enabled());
    EXPECT_EQ(managed.type(), 3) << "an unchanged switch reloads nothing";
    config.set_bool("screen/@custom_cursors", false);
    app.system->calculate();
    EXPECT_FALSE(managed.enabled());
    config.set_bool("screen/@custom_cursors", true);
    app.system->calculate();
    EXPECT_TRUE(managed.enabled());
    EXPECT_EQ(managed.type(), 0) << "switched on again, the whole set is reloaded";
    // The user configuration is not part of the fixture, so the switch is turned off again for
    // later tests.
    config.set_bool("screen/@custom_cursors", false);
}

} // namespace
