// Cutting the pipe picture by its cutting mask and reading each piece's
// joints from the marking mask, on masks of a few pixels written as text.

#include "minigames/pipe_move/ConnectionFinder.h"
#include "minigames/pipe_move/PipeCutter.h"

#include "support/ProcessLog.h"

#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using vantr::math::Point2;
using vantr::pipe_move::ConnectionFinder;
using vantr::pipe_move::PipeCutter;

namespace {

// One character a pixel: '.' transparent, other letters by `palette`.
std::shared_ptr<Vorn::MemoryImage> image_of(const std::vector<std::string>& rows,
                                            const std::map<char, std::uint32_t>& palette)
{
    // The first row sets the width while each row's own length serves as its stride, so there must
    // be at least one row and all must be equally long. A letter the palette lacks makes `at`
    // throw instead of painting some other colour.
    auto image = std::make_shared<Vorn::MemoryImage>();
    image->Create(int(rows.front().size()), int(rows.size()));
    std::uint32_t* bits = image->GetBits();
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            bits[x + y * rows[y].size()] = rows[y][x] == '.' ? 0u : palette.at(rows[y][x]);
    image->BitsChanged();
    return image;
}

// A picture whose every pixel differs: opaque, its index in the low bits.
std::shared_ptr<Vorn::MemoryImage> numbered_picture(int w, int h)
{
    auto image = std::make_shared<Vorn::MemoryImage>();
    image->Create(w, h);
    // Counting from 1 makes a pixel's value tell where it came from: in a 3 x 3 picture the pixel
    // at (0, 1) has index 3 and holds 0xFF000004.
    for (int i = 0; i < w * h; ++i)
        image->GetBits()[i] = 0xFF000000u | std::uint32_t(i + 1);
    image->BitsChanged();
    return image;
}

// Copies the bits row after row without padding, so a whole image can be compared with a literal
// list in one expectation.
std::vector<std::uint32_t> pixels(Vorn::MemoryImage& image)
{
    return {image.GetBits(), image.GetBits() + image.GetWidth() * image.GetHeight()};
}

// The values are alpha, red, green, blue from the top byte down. The three colour bytes of A and
// of B all differ, so swapped channels would show in the colour checks.
const std::map<char, std::uint32_t> kMask = {{'A', 0xFF112233}, {'B', 0xFF445566}, {'K', 0xFF000000}};

// Keeps the four arguments of one finder callback by value, so whole lists can be compared in the
// order they were reported. Both ends are inclusive: a mark of five pixels runs from 0 to 4.
struct Joint
{
    Point2<int> start, end;
    Vorn::Color colour;
    Point2<int> outward;
    bool operator==(const Joint&) const = default;
};

// The finder reports its joints while it is being constructed, so the temporary may go at the end
// of the statement and `found` is already full.
std::vector<Joint> joints(const std::shared_ptr<Vorn::MemoryImage>& piece, const Point2<int>& origin,
                          const std::shared_ptr<Vorn::MemoryImage>& marking)
{
    std::vector<Joint> found;
    ConnectionFinder(piece.get(), origin, marking.get(),
                     [&found](const Point2<int>& s, const Point2<int>& e, const Vorn::Color& c, const Point2<int>& o) {
                         found.push_back({s, e, c, o});
                     });
    return found;
}

// Colours here are given as red, green, blue, alpha, whereas the pixels of `kMarks` carry alpha in
// the top byte; 0xFFFF0000 and `kRed` are the same colour.
const Vorn::Color kRed(255, 0, 0, 255);
const Vorn::Color kGreen(0, 255, 0, 255);
const std::map<char, std::uint32_t> kMarks = {{'r', 0xFFFF0000}, {'g', 0xFF00FF00}, {'#', 0xFF808080}};

} // namespace

TEST(PipeCutter, TwoHalvesGiveTwoPiecesLeftFirstEachACopyOfItsHalf)
{
    const auto picture = numbered_picture(4, 4);
    // Each letter covers two columns and all four rows, which gives origins at x 0 and 2 and
    // pieces of 2 x 4.
    const PipeCutter cutter(picture, image_of({"AABB", "AABB", "AABB", "AABB"}, kMask), 256);
    ASSERT_EQ(cutter.pieces.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const PipeCutter::Piece& piece = cutter.pieces[std::size_t(i)];
        EXPECT_EQ(piece.origin, (Point2<int>{2 * i, 0}));
        ASSERT_EQ(piece.image->GetWidth(), 2);
        ASSERT_EQ(piece.image->GetHeight(), 4);
        // The piece has a stride of 2 and the picture one of 4. For the right half, piece pixel
        // (1, 3) is index 7 and must equal picture index 2 + 1 + 12 = 15.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(piece.image->GetBits()[x + y * 2], picture->GetBits()[2 * i + x + y * 4]);
        // A shadow is black with the picture's alpha scaled by the shadow alpha over 256, so 256
        // leaves 255 as it is.
        EXPECT_EQ(pixels(*piece.shadow), std::vector<std::uint32_t>(8, 0xFF000000u)) << "shadow alpha 256 keeps alpha";
    }
    // A piece's colour comes from the cutting mask and not from the picture, whose pixels are all
    // different.
    EXPECT_EQ(cutter.pieces[0].colour, Vorn::Color(0x11, 0x22, 0x33, 255));
    EXPECT_EQ(cutter.pieces[1].colour, Vorn::Color(0x44, 0x55, 0x66, 255));
}

TEST(PipeCutter, AnLGetsItsBoundingBoxWithTheRestClear)
{
    // The A region covers the left column and the bottom row, indices 0, 3, 6, 7 and 8, and so
    // keeps the numbers 1, 4, 7, 8 and 9. The four B pixels lie inside its box but must be
    // cleared.
    const PipeCutter cutter(numbered_picture(3, 3), image_of({"ABB", "ABB", "AAA"}, kMask), 128);
    ASSERT_EQ(cutter.pieces.size(), 2u);
    const PipeCutter::Piece& l = cutter.pieces[0];
    EXPECT_EQ(l.origin, (Point2<int>{0, 0}));
    EXPECT_EQ(pixels(*l.image), (std::vector<std::uint32_t>{0xFF000001, 0, 0, 0xFF000004, 0, 0, 0xFF000007,
                                                            0xFF000008, 0xFF000009}));
    // The exact result is 127.5; the division drops the fraction.
    const std::uint32_t s = 127u << 24;  // 128 × 255 / 256
    EXPECT_EQ(pixels(*l.shadow), (std::vector<std::uint32_t>{s, 0, 0, s, 0, 0, s, s, s}));
    // The second piece's box starts at its own first column, although the first piece's box
    // overlaps it.
    EXPECT_EQ(cutter.pieces[1].origin, (Point2<int>{1, 0}));
    EXPECT_EQ(cutter.pieces[1].image->GetWidth(), 2);
}

TEST(PipeCutter, RegionsMeetOnlyAcrossSides)
{
    // T has the same colour bytes as K and differs only in alpha, so it joins K's region unless
    // alpha is compared too.
    const std::map<char, std::uint32_t> with_clear = {{'A', 0xFF112233}, {'B', 0xFF445566}, {'K', 0xFF000000},
                                                      {'T', 0x00000000}};
    struct Case
    {
        std::vector<std::string> mask;
        // In the order of the cutter's list, which runs down a column before going to the next:
        // {0, 1} comes ahead of {1, 0}.
        std::vector<Point2<int>> origins;
    };
    const Case cases[] = {
        // Touching at a corner: four pieces, by the column of their first pixel.
        {{"AB", "BA"}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        // Clear mask pixels are not the black end piece.
        {{"KT", "KT"}, {{0, 0}, {1, 0}}},
        {{"A"}, {{0, 0}}},
    };
    for (const Case& c : cases) {
        // The picture takes the size of the mask, so the whole mask is cut. Comparing the full
        // list of origins also checks the number of pieces: the clear column of the second case
        // must be a piece of its own.
        const auto picture = numbered_picture(int(c.mask.front().size()), int(c.mask.size()));
        const PipeCutter cutter(picture, image_of(c.mask, with_clear), 256);
        std::vector<Point2<int>> origins;
        for (const PipeCutter::Piece& piece : cutter.pieces)
            origins.push_back(piece.origin);
        EXPECT_EQ(origins, c.origins) << c.mask.front();
    }
}

TEST(PipeCutter, ShadowAlphaScalesThePictureAlpha)
{
    const struct
    {
        // Measured against 256, not 255. The last case would give 400 × 255 / 256 = 398, which
        // does not fit in a byte and has to come out as 255.
        unsigned shadow_alpha;
        std::uint32_t picture_alpha, expected;
    } cases[] = {{128, 255, 127}, {128, 0, 0}, {256, 200, 200}, {0, 255, 0}, {400, 255, 255}};
    for (const auto& c : cases) {
        auto picture = std::make_shared<Vorn::MemoryImage>();
        picture->Create(1, 1);
        // The colour bits are not zero, so comparing with the bare alpha also proves that the
        // shadow drops the picture's colour.
        picture->GetBits()[0] = c.picture_alpha << 24 | 0x123456;
        const PipeCutter cutter(picture, image_of({"A"}, kMask), c.shadow_alpha);
        ASSERT_EQ(cutter.pieces.size(), 1u);
        EXPECT_EQ(cutter.pieces[0].shadow->GetBits()[0], c.expected << 24) << c.shadow_alpha << " " << c.picture_alpha;
    }
}

TEST(PipeCutter, APictureAndMaskOfDifferentSizesAreCutOverTheirCommonArea)
{
    // Has to exist before the cutter, which makes its checks while it is constructed.
    const testsupport::ProcessLog log;
    // The common area is 2 x 2 and the mask holds only A there. The B column lies beyond the
    // picture, so one piece is left instead of two.
    const PipeCutter cutter(numbered_picture(2, 2), image_of({"AAB", "AAB", "AAB"}, kMask), 256);
    ASSERT_EQ(cutter.pieces.size(), 1u);
    EXPECT_EQ(cutter.pieces[0].image->GetWidth(), 2);
    EXPECT_EQ(cutter.pieces[0].image->GetHeight(), 2);
    EXPECT_EQ(log.count("EXPECT: m_image->GetHeight() == m_mask->GetHeight()"), 1u);

    // A missing picture is logged and leaves the list of pieces empty; construction itself does
    // not fail.
    const PipeCutter nothing(nullptr, image_of({"A"}, kMask), 256);
    EXPECT_TRUE(nothing.pieces.empty());
    EXPECT_EQ(log.count("EXPECT: m_image && m_mask"), 1u);
}

TEST(ConnectionFinder, AMarkFacesTheSideWithoutPiecePixels)
{
    // The piece is solid, so the only sides without piece pixels are those beyond its border, and
    // the place of a mark alone decides where it faces.
    const auto piece = image_of({"#####", "#####", "#####", "#####", "#####"}, kMarks);
    struct Case
    {
        const char* what;
        std::vector<std::string> marking;
        std::vector<Joint> expected;
        // Whether the mark breaks the rule that exactly one of its two extents is one pixel. A 1 x
        // 5 mark keeps it; a single pixel has both extents 1 and is logged.
        bool logged;
    };
    const Case cases[] = {
        {"1 x 5 on the left edge",
         {"r....", "r....", "r....", "r....", "r...."},
         {{{0, 0}, {0, 4}, kRed, {-1, 0}}},
         false},
        {"5 x 1 on the bottom edge",
         {".....", ".....", ".....", ".....", "ggggg"},
         {{{0, 4}, {4, 4}, kGreen, {0, 1}}},
         false},
        {"one pixel counts as horizontal",
         {"..r..", ".....", ".....", ".....", "....."},
         {{{2, 0}, {2, 0}, kRed, {0, -1}}},
         true},
        // The red pixel reads as horizontal with piece pixels on both sides
        // (logged too): the tie goes to the high side.
        {"two colours touching are two joints",
         {".....", ".....", "....r", "....g", "....g"},
         {{{4, 2}, {4, 2}, kRed, {0, 1}}, {{4, 3}, {4, 4}, kGreen, {1, 0}}},
         true},
    };
    for (const Case& c : cases) {
        // A new log for each case, so that a message from one case is not counted in the next.
        const testsupport::ProcessLog log;
        EXPECT_EQ(joints(piece, {0, 0}, image_of(c.marking, kMarks)), c.expected) << c.what;
        EXPECT_EQ(log.count("EXPECT: (connection_size.x() == 1) ^ (connection_size.y() == 1)"), c.logged ? 1u : 0u)
            << c.what;
    }
}

TEST(ConnectionFinder, APieceWithoutAPictureHasNoJoints)
{
    const testsupport::ProcessLog log;
    // The helper passes on the null pointer of an empty image; the finder logs it and never calls
    // back.
    EXPECT_TRUE(joints(nullptr, {0, 0}, image_of({"r"}, kMarks)).empty());
    EXPECT_EQ(log.count("EXPECT: element.image()"), 1u) << log.added();
}

TEST(ConnectionFinder, MarksAreReadOnThePiecesOwnOpaquePixelsAtItsOrigin)
{
    // The piece lies at (2, 1) of the mask; its hole splits the red line.
    const auto piece = image_of({"###", "#.#", "###"}, kMarks);
    // Mask positions become piece positions by subtracting the origin: the mark at (2, 1) is the
    // piece's (0, 0), and the line from (4, 1) to (4, 3) is its (2, 0) to (2, 2). The mark at (0,
    // 0) lies outside the piece.
    const auto marking = image_of({"r....", "..r.r", "....r", "....r"}, kMarks);
    EXPECT_EQ(joints(piece, {2, 1}, marking), (std::vector<Joint>{{{0, 0}, {0, 0}, kRed, {0, -1}},
                                                                  {{2, 0}, {2, 2}, kRed, {1, 0}}}))
        << "the mark outside the piece is not its own";

    // The red line is unbroken in the marking mask, but the piece's middle pixel is clear, which
    // leaves one joint at the top pixel and one at the bottom.
    const auto holed = image_of({"#", ".", "#"}, kMarks);
    const auto line = image_of({"r", "r", "r"}, kMarks);
    const std::vector<Joint> split = joints(holed, {0, 0}, line);
    EXPECT_EQ(split.size(), 2u) << "a transparent pixel interrupts a mark";
}
