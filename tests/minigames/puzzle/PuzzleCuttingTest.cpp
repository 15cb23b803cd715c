// The jigsaw's cut on tiny masks: which regions become pieces, which lie in
// place from the start. The cut itself (shapes, corners, shadows) is the
// pipe-move game's and is tested there.

#include "minigames/puzzle/Piece.h"
#include "minigames/puzzle/PieceCutter.h"
#include "minigames/puzzle/Puzzle.h"

#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using vantr::math::Point2;
using vantr::puzzle::PieceCutter;
using vantr::puzzle::Puzzle;

namespace {

// Feeds hand-written masks of a few pixels to PieceCutter and compares the pieces it builds with
// expected ones. The helpers turn ARGB values, listed row by row, into images. The first test
// walks a table of masks and checks each piece's home, size and state; the second compares single
// pixels of a piece's picture and shadow.
constexpr std::uint32_t kRed = 0xFFFF0000;
// The colour bits stay red under an alpha of 0, which lets a mask show whether regions are matched
// by colour or by alpha.
constexpr std::uint32_t kClearRed = 0x00FF0000;
constexpr std::uint32_t kHalfRed = 0x80FF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kClearBlack = 0x00000000;

// The height follows from the pixel count: 6 pixels at width 3 make 2 rows. The width must divide
// the count, or the copy would run past the image's pixels.
std::shared_ptr<Vorn::MemoryImage> image(int width, const std::vector<std::uint32_t>& pixels)
{
    auto made = std::make_shared<Vorn::MemoryImage>();
    made->Create(width, int(pixels.size()) / width);
    std::copy(pixels.begin(), pixels.end(), made->GetBits());
    // The pixels were written straight through GetBits, so the image has to be told of the change.
    made->BitsChanged();
    return made;
}

// A picture of distinct opaque pixels of the mask's size.
std::shared_ptr<Vorn::MemoryImage> picture_for(int width, std::size_t count)
{
    std::vector<std::uint32_t> pixels(count);
    for (std::size_t i = 0; i < count; ++i)
        pixels[i] = 0xFF000000u | std::uint32_t(i + 1);
    return image(width, pixels);
}

} // namespace

TEST(PuzzleCutting, RegionsByColourWithClearPixelsCountingAsOpaqueAndBlackLyingInPlace)
{
    struct Piece
    {
        Point2<int> home;
        Point2<int> size;
        bool placed;
    };
    struct Case
    {
        const char* what;
        int width;
        std::vector<std::uint32_t> mask;
        std::vector<Piece> pieces;
    };
    // Pieces are compared by index, so their order counts: by column first, then by row, as the
    // corner case shows with (0, 1) before (1, 0). Home and size describe the bounding box: in the
    // third case blue's home is (1, 0), though that pixel belongs to red.
    const Case cases[] = {
        {"one colour: the whole picture", 3, {kBlue, kBlue, kBlue, kBlue, kBlue, kBlue}, {{{0, 0}, {3, 2}, false}}},
        {"black everywhere, opaque or clear: one piece in place", 2, {kBlack, kClearBlack, kClearBlack, kBlack},
         {{{0, 0}, {2, 2}, true}}},
        {"a clear pixel joins the opaque region of its colour", 3, {kRed, kClearRed, kBlue, kRed, kBlue, kBlue},
         {{{0, 0}, {2, 2}, false}, {{1, 0}, {2, 2}, false}}},
        {"alphas that differ (neither 0) part the regions", 2, {kRed, kHalfRed, kRed, kHalfRed},
         {{{0, 0}, {1, 2}, false}, {{1, 0}, {1, 2}, false}}},
        {"a black band lies in place between free pieces", 3, {kRed, kBlack, kBlue, kRed, kClearBlack, kBlue},
         {{{0, 0}, {1, 2}, false}, {{1, 0}, {1, 2}, true}, {{2, 0}, {1, 2}, false}}},
        {"same colour touching at a corner only: two pieces", 2, {kRed, kBlue, kBlue, kRed},
         {{{0, 0}, {1, 1}, false}, {{0, 1}, {1, 1}, false}, {{1, 0}, {1, 1}, false}, {{1, 1}, {1, 1}, false}}},
    };
    for (const Case& c : cases) {
        Puzzle owner;
        const auto mask = image(c.width, c.mask);
        const PieceCutter cutter(owner, picture_for(c.width, c.mask.size()), *mask, 256);
        // Stops the test on a wrong count, since the loop below indexes both lists.
        ASSERT_EQ(cutter.pieces.size(), c.pieces.size()) << c.what;
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            const vantr::puzzle::Piece& piece = *cutter.pieces[i];
            EXPECT_EQ(piece.home(), c.pieces[i].home) << c.what << ", piece " << i;
            EXPECT_EQ(piece.image().GetWidth(), c.pieces[i].size.x) << c.what << ", piece " << i;
            EXPECT_EQ(piece.image().GetHeight(), c.pieces[i].size.y) << c.what << ", piece " << i;
            EXPECT_EQ(piece.is_placed(), c.pieces[i].placed) << c.what << ", piece " << i;
            // A piece lying in place from the start counts as attached too, though nobody dropped
            // it.
            EXPECT_EQ(piece.is_attached(), c.pieces[i].placed) << c.what << ", piece " << i;
        }
    }
}

TEST(PuzzleCutting, APieceCopiesThePictureUnderItsRegionAndItsShadowFollowsTheAlpha)
{
    Puzzle owner;
    // An L of red in a 2 x 2 mask; the picture's pixel (1, 0) is half clear.
    const auto mask = image(2, {kRed, kRed, kRed, kBlue});
    const auto picture = image(2, {0xFF112233, 0x80445566, 0xFF778899, 0xFFAABBCC});
    const PieceCutter cutter(owner, picture, *mask, 128);
    ASSERT_EQ(cutter.pieces.size(), 2u);
    const vantr::puzzle::Piece& l = *cutter.pieces[0];
    // Pixels run row by row, so index 1 is (1, 0), index 2 is (0, 1) and index 3 is (1, 1), the
    // blue corner inside the L's bounding box.
    const std::uint32_t* pixels = l.image().GetBits();
    const std::uint32_t* shadow = l.shadow().GetBits();
    EXPECT_EQ(pixels[0], 0xFF112233u);
    EXPECT_EQ(pixels[1], 0x80445566u);
    EXPECT_EQ(pixels[2], 0xFF778899u);
    EXPECT_EQ(pixels[3], 0u) << "outside the region: transparent";
    // 127.5 is cut down to 127 by the whole-number division.
    EXPECT_EQ(shadow[0], 127u << 24) << "128 x 255 / 256";
    // 128 x 128 / 256, from the alpha 0x80 of the half clear pixel.
    EXPECT_EQ(shadow[1], 64u << 24);
    EXPECT_EQ(shadow[3], 0u);
}
