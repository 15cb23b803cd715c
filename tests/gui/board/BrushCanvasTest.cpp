// Painting on small boards: the brush stays inside the board and on the
// mask's light pixels, a stroke keeps the strongest alpha instead of adding
// up, and the eraser erases a spot once per stroke.

#include "gui/render/BrushCanvas.h"
#include "gui/render/BrushParams.h"
#include "support/ProcessLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using vantr::game::gui::BrushCanvas;
using vantr::game::gui::BrushParams;

namespace {

constexpr std::uint32_t kLight = 0xFFFFFFFFu;
constexpr std::uint32_t kDark = 0xFF646464u; // 300 exactly: not paintable
// Without alpha: the canvas adds it from the brush, so expected pixels are put together as alpha |
// kRed.
constexpr std::uint32_t kRed = 0xC81E1Eu;

// Owns the three pixel buffers of one board. Picture and stroke start fully transparent and the
// mask entirely light, so a test darkens only what it needs.
struct Board
{
    int width;
    int height;
    std::vector<std::uint32_t> paint;
    std::vector<std::uint32_t> stroke;
    std::vector<std::uint32_t> mask;

    Board(int w, int h)
        : width(w), height(h), paint(static_cast<std::size_t>(w * h)), stroke(static_cast<std::size_t>(w * h)),
          mask(static_cast<std::size_t>(w * h), kLight)
    {
    }
    BrushCanvas canvas()
    {
        // The canvas gets plain pointers into the vectors, so the board must outlive it. The mask
        // is given the board's own size, which makes one mask pixel count for one board pixel.
        return BrushCanvas{width, height, paint.data(), stroke.data(), mask.data(), width, height};
    }
    std::uint32_t& at(std::vector<std::uint32_t>& pixels, int x, int y)
    {
        return pixels[static_cast<std::size_t>(y * width + x)];
    }
    int alpha(std::vector<std::uint32_t>& pixels, int x, int y) { return static_cast<int>(at(pixels, x, y) >> 24); }
};

} // namespace

TEST(BrushCanvas, AStrokeDraggedOutsidePaintsOnlyInsideTheBoardOnLightMaskPixels)
{
    Board board(10, 6);
    for (int y = 0; y < 6; ++y)
        board.at(board.mask, 7, y) = kDark; // a dark column
    const BrushParams brush{5.0f, 255.0f, 0.0f};
    // Both ends lie outside the board, so the line crosses every column. A size of 5 reaches 2.5
    // to each side of y = 3: rows 1 to 5 are covered and row 0, 3 away, is not.
    EXPECT_TRUE(board.canvas().paint_segment({-20, 3}, {30, 3}, brush, kRed, false));
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool in_reach = y >= 1 && y <= 5; // |y - 3| <= 2.5
            const int expected = in_reach && x != 7 ? 255 : 0;
            EXPECT_EQ(board.alpha(board.stroke, x, y), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(board.at(board.stroke, 0, 3), 0xFF000000u | kRed) << "the tube's colour";
    EXPECT_EQ(board.alpha(board.paint, 0, 3), 0) << "the brush draws into the stroke, not the picture";

    Board unmasked(10, 6);
    BrushCanvas canvas = unmasked.canvas();
    canvas.mask = nullptr;
    EXPECT_FALSE(canvas.paint_segment({5, 3}, {5, 3}, brush, kRed, false)) << "no mask, nothing paintable";

    Board covered(10, 6);
    // A size of 1e30 does not fit into an int, so this works only if the brush's reach is cut to
    // the board before it is turned into pixel bounds.
    EXPECT_TRUE(covered.canvas().paint_segment({5, 3}, {5, 3}, BrushParams{1e30f, 255.0f, 0.0f}, kRed, false));
    EXPECT_EQ(covered.alpha(covered.stroke, 0, 0), 255) << "a brush larger than the board covers it";
    EXPECT_EQ(covered.alpha(covered.stroke, 9, 5), 255);
}

TEST(BrushCanvas, AStrokeKeepsItsStrongestAlphaAndNeverBuildsUp)
{
    Board board(21, 9);
    // Size 8 gives a radius of 4, and the soft rim is 4 as well, so only the very centre has the
    // full 200. The fall-off is quadratic: at distance 2 it is 1 - (2/4)² = 0.75, hence 150.
    const BrushParams soft{8.0f, 200.0f, 4.0f};
    const BrushCanvas canvas = board.canvas();
    canvas.paint_segment({10, 4}, {10, 4}, soft, kRed, false);
    // A copy of the whole stroke, so the comparison after the second dab covers every pixel and
    // not just the centre.
    const std::vector<std::uint32_t> one_dab = board.stroke;
    EXPECT_EQ(board.alpha(board.stroke, 10, 4), 200);
    EXPECT_EQ(board.alpha(board.stroke, 12, 4), 150) << "2 into a rim of 4: 200 × (1 - 0.25)";
    canvas.paint_segment({10, 4}, {10, 4}, soft, kRed, false);
    EXPECT_EQ(board.stroke, one_dab) << "holding still paints one dab";

    canvas.paint_segment({10, 4}, {16, 4}, soft, kRed, false);
    canvas.paint_segment({16, 4}, {4, 4}, soft, kRed, false);
    EXPECT_EQ(board.alpha(board.stroke, 10, 4), 200) << "going back over it does not darken it";
    // The nearest point of the line is (13,4), so the distance is 2 and the alpha the same 150 as
    // beside the single dab, although the brush passed twice.
    EXPECT_EQ(board.alpha(board.stroke, 13, 6), 150) << "2 off the line";
}

TEST(BrushCanvas, TheEraserErasesASpotOncePerStroke)
{
    Board board(9, 9);
    for (auto& pixel : board.paint)
        pixel = 0xFF000000u | kRed;
    // While erasing, the stroke buffer serves as the reference. The result is worked out from it
    // and not from the picture, 255 - 100 = 155, so a second pass gives 155 again.
    board.stroke = board.paint; // the picture as the stroke began
    const BrushParams eraser{6.0f, 100.0f, 0.0f};
    const BrushCanvas canvas = board.canvas();
    canvas.paint_segment({4, 4}, {4, 4}, eraser, 0, true);
    EXPECT_EQ(board.alpha(board.paint, 4, 4), 155);
    EXPECT_EQ(board.at(board.paint, 4, 4) & 0xFFFFFFu, kRed) << "the colour stays";
    canvas.paint_segment({0, 4}, {8, 4}, eraser, 0, true);
    canvas.paint_segment({8, 4}, {4, 4}, eraser, 0, true);
    EXPECT_EQ(board.alpha(board.paint, 4, 4), 155) << "twice in one stroke erases once";

    board.stroke = board.paint; // the stroke ends: the next one starts from here
    // The reference now holds 155, so this stroke leaves 155 - 100 = 55.
    canvas.paint_segment({4, 4}, {4, 4}, eraser, 0, true);
    EXPECT_EQ(board.alpha(board.paint, 4, 4), 55) << "a second stroke erases further";
    // The reference was not renewed, so this still counts from 155. Taking off 255 would be
    // negative and has to stop at 0 instead of wrapping round.
    canvas.paint_segment({4, 4}, {4, 4}, BrushParams{6.0f, 255.0f, 0.0f}, 0, true);
    EXPECT_EQ(board.alpha(board.paint, 4, 4), 0) << "never below nothing";
}

TEST(BrushCanvas, ABrushAlphaAbove255IsClampedAndReported)
{
    Board board(5, 5);
    testsupport::ProcessLog log;
    board.canvas().paint_segment({2, 2}, {2, 2}, BrushParams{3.0f, 400.0f, 0.0f}, kRed, false);
    EXPECT_EQ(board.alpha(board.stroke, 2, 2), 255);
    // The brush's alpha must be cut to 255 before the pixels are worked out. The check on a single
    // pixel's alpha then has nothing to report, while the check on the brush does.
    EXPECT_EQ(log.count("0 <= alpha && alpha <= 255"), 0u);
    EXPECT_GE(log.count("0 <= brush_alpha_ && brush_alpha_ <= 255"), 1u);
}
