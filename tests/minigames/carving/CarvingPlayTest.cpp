// The demo carving game "carving_1" played in its host: each mark of the
// demo marks pictures is cut with its own instrument, chosen by its button.

#include "../../../tools/databuilder/DemoCarvingMarks.h"

#include "support/MiniGameDriver.h"

#include "gui/app/CursorManager.h"
#include "gui/minigames/MiniGameScreen.h"
#include "gui/app/ScreenSystem.h"
#include "minigames/carving/Carving.h"
#include "minigames/carving/CarvingSettings.h"
#include "minigames/carving/CutIndex.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "lumora/gui/ImageTextPushButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using vantr::carving::Carving;
using vantr::carving::CarvingSettings;
using vantr::math::Point2;

namespace {

// Plays the carving game in two ways. CarvingPlay drives the demo game through its host: buttons
// choose the instrument, clicks at screen points cut, and the tests then read cuts, layers and
// completion from the game. CarvingOwnCursor builds further games from a copy of the demo's
// settings, with functions in place of the cursor, and calls their methods directly. A stray cut
// stays recorded, so the order and number of clicks in a test matter.
constexpr int kSpace = 0x20;

class CarvingPlay : public ::testing::Test
{
protected:
    // Must stay the first member: members are initialised in order of declaration, game is taken
    // from driver, and settings from game.
    testsupport::MiniGameDriver driver{"carving", "carving_1"};
    Carving& game = driver.game_as<Carving>();
    const CarvingSettings& settings = game.settings();

    // A mark's point on the work piece, on screen.
    Point2<int> on_work_piece(const Point2<int>& mark) const
    {
        return settings.layers_pos + mark * kDemoCarvingScale;
    }

    // Chooses the instrument by its button, then clicks each point in turn with a tick after every
    // click. A failed ASSERT here leaves only this helper; the calling test runs on.
    void cut_with(int instrument, const std::vector<Point2<int>>& points)
    {
        driver.click_button(*game.instrument_buttons().at(std::size_t(instrument)));
        ASSERT_EQ(game.selected_instrument(), instrument);
        for (const auto& p : points) {
            driver.click(p.x, p.y);
            driver.tick();
        }
    }

    // Marks are kept in the coordinates of the marks picture; this gives the screen points to
    // click, in the order of game.marks().
    std::vector<Point2<int>> marks_on_work_piece(int instrument) const
    {
        std::vector<Point2<int>> points;
        for (const auto& mark : game.marks()[std::size_t(instrument)])
            points.push_back(on_work_piece(mark));
        return points;
    }

    // Takes a screen point, moves it into the layer's coordinates and reads the pixel row by row
    // from the top left. The point must lie on the layer, as nothing here checks its range.
    // Callers shift by 24 to get the alpha.
    uint32_t upper_pixel(const Point2<int>& screen) const
    {
        const Point2<int> p = screen - settings.layers_pos;
        return game.layer_upper()->GetBits()[p.x + p.y * game.layer_upper()->GetWidth()];
    }

    bool cursor_shown() const { return driver.system().cursor_manager().os_cursor_visible(); }

    // The cursor moved, and the host's next frame drawn.
    void move_and_draw(const Point2<int>& p)
    {
        driver.move(p.x, p.y);
        driver.tick();
    }
};

TEST_F(CarvingPlay, CuttingEveryMarkWithItsInstrumentSolvesTheGame)
{
    driver.settle();
    // An ASSERT, because the loop below indexes game.marks() by the demo's own count.
    ASSERT_EQ(game.marks().size(), DemoCarvingMarks().size());
    for (std::size_t i = 0; i < DemoCarvingMarks().size(); ++i) {
        std::vector<Point2<int>> expected;
        for (const auto& [x, y] : DemoCarvingMarks()[i])
            expected.push_back({x, y});
        // Sorting by x and then y gives the column order: (5, 1), (2, 9), (2, 3) becomes (2, 3),
        // (2, 9), (5, 1).
        std::sort(expected.begin(), expected.end(), [](auto a, auto b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        EXPECT_EQ(game.marks()[i], expected) << "read column by column from the marks picture " << i;
    }

    const Point2<int> first = marks_on_work_piece(0).front();
    // Read before the first cut, since cutting darkens the shadow layer; the later check shows
    // that it began fully white.
    const uint32_t shadow_before = game.layer_shadow()->GetBits()[0];
    cut_with(0, marks_on_work_piece(0));
    EXPECT_EQ(upper_pixel(first) >> 24, 0u) << "the gouge cut through the upper layer";
    EXPECT_EQ(shadow_before, 0xFFFFFFFFu);
    // Back in layer coordinates, six pixels left of and above the mark. The row length used below
    // is the upper layer's, so both layers must be equally wide.
    const Point2<int> s = first - settings.layers_pos - Point2<int>{6, 6};
    EXPECT_LT(game.layer_shadow()->GetBits()[s.x + s.y * game.layer_upper()->GetWidth()] & 0xFF, 0xFFu)
        << "the mark's shadow darkens its upper left";
    EXPECT_FALSE(game.is_complete()) << "the chisel's marks are still to cut";

    // Each cut may lie a few pixels off its mark.
    std::vector<Point2<int>> near = marks_on_work_piece(1);
    for (auto& p : near)
        p = p + Point2<int>{3, -2};
    cut_with(1, near);
    EXPECT_TRUE(game.is_complete());
    // The completion screen covers the host once the game is complete. The pointers are compared
    // as void* because only their addresses matter here.
    ASSERT_TRUE(driver.tick_until([&] { return driver.top() != static_cast<void*>(&driver.host()); }, 10));
    ASSERT_TRUE(driver.confirm_completion());
    EXPECT_EQ(driver.events(), (std::vector<std::string>{"complete", "leave"}));
}

TEST_F(CarvingPlay, ACutTooManyOrOnAnotherInstrumentsMarkLeavesItUnsolved)
{
    driver.settle();
    cut_with(0, marks_on_work_piece(0));
    // The chisel's marks cut with the gouge instead.
    cut_with(0, {marks_on_work_piece(1).front()});
    // The chisel's marks are now all cut properly, so what keeps the game unsolved is the gouge's
    // surplus cut.
    cut_with(1, marks_on_work_piece(1));
    // The gouge's four marks and the one stray cut.
    EXPECT_EQ(game.cuts(0).size(), 5);
    EXPECT_FALSE(game.is_complete()) << "cuts are never taken back";
}

TEST_F(CarvingPlay, OnlyNewPixelsOfTheWorkPieceAreCut)
{
    driver.settle();
    const Point2<int> corner = settings.layers_pos;
    // Three clicks for one record: the first lies a pixel outside the corner, the third repeats
    // the second.
    cut_with(0, {corner - Point2<int>{1, 1}, corner, corner});
    EXPECT_EQ(game.cuts(0).size(), 1) << "outside the work piece, or the same pixel again, records nothing";
    EXPECT_EQ(upper_pixel(corner) >> 24, 0u) << "the stamp reaching past the edge cuts what lies inside";
    cut_with(1, {corner});
    EXPECT_EQ(game.cuts(1).size(), 1) << "another instrument may cut the same pixel";
}

TEST_F(CarvingPlay, TheSystemCursorIsHiddenOnlyOverTheWorkPieceOfTheTopScreen)
{
    driver.settle();
    const Point2<int> inside = settings.layers_pos + Point2<int>{50, 50};
    move_and_draw(inside);
    EXPECT_FALSE(cursor_shown());
    // One pixel left of the work piece at an unchanged height, so only the left edge decides.
    move_and_draw({settings.layers_pos.x - 1, inside.y});
    EXPECT_TRUE(cursor_shown());

    move_and_draw(inside);
    ASSERT_FALSE(cursor_shown());
    // The space key brings up the pause screen. The cursor then goes back to the same point, so
    // the covering screen is the only difference from the hidden case.
    driver.key(kSpace);
    driver.tick(3);
    ASSERT_NE(driver.top(), static_cast<void*>(&driver.host()));
    move_and_draw(inside);
    EXPECT_TRUE(cursor_shown()) << "a pause screen over the host";
}

// A game of the same settings, drawn by hand with its own cursor switches.
class CarvingOwnCursor : public CarvingPlay
{
protected:
    // Stands in for the state of the system cursor. The functions below capture this fixture, so a
    // game using them must be gone before the fixture is; the tests keep theirs as locals.
    bool shown = true;
    std::shared_ptr<CarvingSettings> own_settings()
    {
        // A copy, so that changes do not reach the settings of the driver's running game.
        auto copy = std::make_shared<CarvingSettings>(settings);
        // A fixed point ten pixels inside the work piece, where drawing the game hides the cursor.
        copy->cursor = [this] { return settings.layers_pos + Point2<int>{10, 10}; };
        copy->cursor_shown = [this] { return shown; };
        copy->show_cursor = [this](bool show) { shown = show; };
        return copy;
    }
    void draw(Carving& carving)
    {
        Vorn::MemoryImage frame;
        frame.Create(1024, 768);
        Vorn::Graphics graphics(&frame);
        carving.draw(&graphics);
    }
};

TEST_F(CarvingOwnCursor, TheGameGivesTheSystemCursorBackWhenItGoes)
{
    driver.settle();
    auto carving = std::make_unique<Carving>();
    carving->init(own_settings());
    draw(*carving);
    // Without this the last check would prove nothing, as shown starts out true.
    ASSERT_FALSE(shown);
    carving.reset();
    EXPECT_TRUE(shown);
}

TEST_F(CarvingOwnCursor, WithoutInstrumentsNothingIsCutAndTheGameIsComplete)
{
    driver.settle();
    auto without = own_settings();
    // Cleared before init, which builds the marks from the instruments. The press that follows
    // must cope with having no instrument to cut with.
    without->instruments.clear();
    Carving carving;
    carving.init(without);
    carving.on_select_press();
    draw(carving);
    EXPECT_EQ(carving.marks().size(), 0u);
    EXPECT_TRUE(carving.is_complete());
}

TEST_F(CarvingOwnCursor, NoToleranceLeavesEvenExactCutsUnsolved)
{
    driver.settle();
    auto exact = own_settings();
    exact->error_dist_max = 0;
    // Declared before the game because the cursor function holds a reference to it; the loop moves
    // it from mark to mark.
    Point2<int> at;
    exact->cursor = [&at] { return at; };
    Carving carving;
    carving.init(exact);
    for (int i = 0; i < int(carving.marks().size()); ++i) {
        carving.select_instrument(i);
        for (const auto& mark : carving.marks()[std::size_t(i)]) {
            at = on_work_piece(mark);
            carving.on_select_press();
        }
    }
    // Every mark was cut at its exact point, yet with a distance of 0 each box is empty: no x
    // satisfies 20 <= x < 20.
    EXPECT_FALSE(carving.is_complete());
}

} // namespace
