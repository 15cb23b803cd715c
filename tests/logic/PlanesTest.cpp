/*
 * Checks how the planes of a level scroll together, how windows map points, and how both are
 * streamed. Plane 0 is the reference: a step is clamped to its range, and the planes behind move
 * in proportion to their own extra width. The scrolling tests load the default configuration
 * first, because centring and clamping depend on the screen size. One test runs a whole level to
 * show that clicks still find objects after a correction.
 */
#include "LogicStreamKit.h"
#include "TestLevel.h"

#include "logic/GamePlanes.h"
#include "logic/GameWindows.h"
#include "lumora/ConfigDocument.h"

#include <gtest/gtest.h>

using vantr::game::logic::GamePlanes;
using vantr::game::logic::GameWindows;
using vantr::game::logic::Plane;
using vantr::math::Point2;

namespace {

class PlanesTest : public ::testing::Test
{
protected:
    // The configuration's defaults: a 1024 by 768 screen.
    void SetUp() override { vantr::lumora::app_config().load_values(); }
};

// The index must name an existing plane, since plane returns null beyond the end and the result is
// dereferenced here.
float x_of(const GamePlanes& planes, unsigned index)
{
    return planes.plane(index)->position().x;
}

} // namespace

TEST_F(PlanesTest, PlanesStartCentredAndScrollInProportionToTheirExtraWidth)
{
    GamePlanes planes;
    planes.create({{2048, 768}, {1536, 768}, {1024, 768}});
    // Centring gives (1024 - 2048) / 2 = -512. From there plane 0 can go 512 further left, to
    // -1024, which is why a step of 600 becomes 512.
    EXPECT_EQ(x_of(planes, 0), -512.0f);
    EXPECT_EQ(planes.plane(0)->position().y, 0.0f);
    EXPECT_EQ(planes.clamped_step(600.0f), 512.0f);

    planes.scroll(600.0f);  // clamped from -1112
    EXPECT_EQ(x_of(planes, 0), -1024.0f);
    // A positive step moves planes to the left. Plane 1 has 512 extra units against 1024 for plane
    // 0, so it moves half of 512, from -256 to -512.
    EXPECT_EQ(x_of(planes, 1), -256.0f - 256.0f);  // factor 0.5
    EXPECT_EQ(x_of(planes, 2), 0.0f);

    planes.scroll(-2000.0f);
    EXPECT_EQ(x_of(planes, 0), 0.0f);
    EXPECT_EQ(planes.plane(5), nullptr);
    EXPECT_EQ(planes.plane(unsigned(-1)), nullptr);
}

TEST_F(PlanesTest, EdgeCasesOfTheReferencePlane)
{
    struct Case
    {
        int width;
        float step;
        float x_after;
    };
    // The last plane ends at 1024 - 512 = 512. The middle one starts at -512, so a step of -600 is
    // cut to -512 and ends at 0.
    const Case cases[] = {
        {1024, 300.0f, 0.0f},    // as wide as the screen: never moves
        {2048, -600.0f, 0.0f},   // stops at the left edge (step -512)
        {512, -100.0f, 512.0f},  // narrower: put against the right edge whatever the step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        GamePlanes planes;
        planes.create({{c.width, 100}});
        planes.scroll(c.step);
        EXPECT_EQ(x_of(planes, 0), c.x_after);
    }
    GamePlanes none;
    none.scroll(10.0f);
    EXPECT_EQ(none.size(), 0u);
}

// A level saved while its planes were scrolled on a narrower screen comes
// back on a screen as wide as its reference plane: the first scroll puts
// that plane back at the screen's edge, and the planes behind move with it.
TEST_F(PlanesTest, AReferencePlaneAsWideAsTheScreenButAsideMovesBackAndTheOthersWithIt)
{
    GamePlanes planes;
    planes.create({{1024, 768}, {1536, 768}, {1024, 768}});
    planes.plane(0)->set_position({-112.0f, 0.0f});
    planes.plane(1)->set_position({-368.0f, 0.0f});
    planes.plane(2)->set_position({-112.0f, 0.0f});
    // Plane 0 is as wide as the screen, so its extra width is 0 and gives no ratio for the others.
    // They move by the same distance instead: plane 0 goes from -112 to 0, and plane 1 from -368
    // to -368 + 112 = -256.
    planes.scroll(5.0f);
    EXPECT_EQ(x_of(planes, 0), 0.0f);
    EXPECT_EQ(x_of(planes, 1), -256.0f);
    EXPECT_EQ(x_of(planes, 2), 0.0f);
    planes.scroll(5.0f);
    EXPECT_EQ(x_of(planes, 1), -256.0f) << "then it never moves";
}

// The same in a running level: the objects of the plane behind are still
// found where they are drawn.
TEST_F(PlanesTest, AfterTheReferencePlaneWasPutBackTheObjectsBehindAreStillFound)
{
    logic_test::TestLevel level;
    level.marking.planes() = {{1024, 768}, {1536, 768}};
    level.titles->add_title("near");
    level.titles->add_title("far");
    level.place("near", {100.0f, 100.0f});
    level.place("far", {600.0f, 300.0f});
    // "far" was placed last, so back() is its entry; it moves to the plane behind.
    level.placed.back().positions.front().set_plane_index(1);
    level.start();
    level.game.planes().plane(0)->set_position({-112.0f, 0.0f});
    level.game.planes().plane(1)->set_position({-368.0f, 0.0f});
    level.game.scroll_planes(5.0f);
    level.update(0.1f);
    // Plane 1 is back at -256, so "far" is drawn at 600 - 256 = 344, and the click lands 5 units
    // inside it.
    EXPECT_EQ(level.click_at({600.0f - 256.0f + 5.0f, 305.0f}), (std::vector<int>{8, 9, 33})) << "far";
    EXPECT_EQ(level.click_at({105.0f, 105.0f}), (std::vector<int>{8, 9, 33})) << "near";
}

TEST(GameWindows, RectanglesHoldTheirEdgesAndConvertPoints)
{
    GameWindows windows;
    windows.add({10.0f, 20.0f, 110.0f, 70.0f});
    windows.add({0.0f, 0.0f, 1024.0f, 768.0f});
    // This point lies in both windows, and the one added first wins.
    EXPECT_EQ(windows.window_index({110.0f, 70.0f}), 0);  // right and bottom edges count
    EXPECT_EQ(windows.window_index({10.0f, 20.0f}), 0);
    EXPECT_EQ(windows.window_index({110.5f, 30.0f}), 1);
    EXPECT_EQ(windows.window_index({-1.0f, 30.0f}), -1);
    const auto& w = windows.window(0);
    // Local points count from the window's left and top: 15 - 10 = 5 and 25 - 20 = 5.
    EXPECT_EQ(GameWindows::to_local(w, {15.0f, 25.0f}), Point2<float>(5.0f, 5.0f));
    EXPECT_EQ(GameWindows::from_local(w, {5.0f, 5.0f}), Point2<float>(15.0f, 25.0f));
}

TEST(PlaneStreams, PlaneAndWindowsAreWrittenByteForByte)
{
    const Plane plane({-512.0f, 0.5f}, {2048.0f, 768.0f});
    EXPECT_EQ(logic_test::written(plane), logic_test::fixture("plane.hex"));
    Plane back;
    ASSERT_TRUE(logic_test::read_all(logic_test::fixture("plane.hex"), back));
    EXPECT_EQ(back.position(), plane.position());
    EXPECT_EQ(back.dimensions(), plane.dimensions());

    GameWindows windows;
    windows.add({10.0f, 20.0f, 110.0f, 70.0f});
    EXPECT_EQ(logic_test::written(windows), logic_test::fixture("game_windows.hex"));
    GameWindows read;
    ASSERT_TRUE(logic_test::read_all(logic_test::fixture("game_windows.hex"), read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.window(0), windows.window(0));
}

TEST(PlaneStreams, SharedPlanesComeBackOnceAndTheLongCountIsRead)
{
    GamePlanes planes;
    planes.add(std::make_shared<Plane>(Point2<float>(-512.0f, 0.5f), Point2<float>(2048.0f, 768.0f)));
    const std::string bytes = logic_test::written(planes);
    EXPECT_EQ(bytes, logic_test::fixture("game_planes.hex"));

    // The count given as -2 and then the real count.
    const std::string long_count = bytes.substr(0, 1) + logic_test::hex_bytes_of("fe ff ff ff") + bytes.substr(1);
    // The bytes "fe ff ff ff" are -2, which announces that the real count follows in the next four
    // bytes.
    GamePlanes read;
    ASSERT_TRUE(logic_test::read_all(long_count, read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.plane(0)->position().x, -512.0f);
}

TEST(PlaneStreams, DamagedListsAreRefused)
{
    const std::string bytes = logic_test::written([] {
        GamePlanes planes;
        planes.add(std::make_shared<Plane>());
        return planes;
    }());
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // The count follows the first byte. "fd ff ff ff" is -3, which is negative but not the marker
    // -2, so it must be refused.
    const Case cases[] = {
        {"cut short", bytes.substr(0, bytes.size() - 3)},
        {"huge count", bytes.substr(0, 1) + logic_test::hex_bytes_of("ff ff ff 7f") + bytes.substr(5)},
        {"negative count", bytes.substr(0, 1) + logic_test::hex_bytes_of("fd ff ff ff") + bytes.substr(5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GamePlanes read;
        EXPECT_FALSE(logic_test::read_all(c.bytes, read));
        // A failed read must leave the list empty, even when the stream breaks off inside a plane.
        EXPECT_EQ(read.size(), 0u);
    }
}
