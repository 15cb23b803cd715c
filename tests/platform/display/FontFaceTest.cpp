/*
 * Opens font faces by family, pixel size and style, and checks the metrics and glyph images they
 * return. Expected numbers are for DejaVu Sans, so these tests need that family installed. Glyph
 * images are judged by their total coverage and by their addresses, which show when two requests
 * share one cached record.
 */
#include "platform/display/FontFace.h"

#include <gtest/gtest.h>

#include <numeric>

using platform::FontFace;
using platform::GlyphImage;

namespace {

// Sums the coverage of a whole glyph; the 0L start makes the running total a long rather than the
// element type.
long ink(const GlyphImage& glyph)
{
    return std::accumulate(glyph.coverage.begin(), glyph.coverage.end(), 0L);
}

} // namespace

TEST(FontFace, OpensAnInstalledFamilyAtItsPixelSize)
{
    auto face = FontFace::open("DejaVu Sans", 16, false, false);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->family(), "DejaVu Sans");
    // 1901 and 483 of 2048 units: the Windows ascent and descent at 16 pixels.
    EXPECT_EQ(face->ascent(), 15);
    // 1901 * 16 / 2048 is 14.85 and 483 * 16 / 2048 is 3.77, which round to 15 and 4.
    EXPECT_EQ(face->descent(), 4);
    EXPECT_GE(face->underline_thickness(), 1);
    EXPECT_GE(face->underline_offset(), 1);

    auto doubled = FontFace::open("DejaVu Sans", 32, false, false);
    ASSERT_NE(doubled, nullptr);
    // Each size is rounded to whole pixels by itself, so twice the small value may miss the large
    // one slightly.
    EXPECT_NEAR(doubled->ascent(), 2 * face->ascent(), 1);
    EXPECT_NEAR(doubled->advance(U'W'), 2 * face->advance(U'W'), 2);
}

TEST(FontFace, FamiliesTheMachineLacksFallBackToItsDefaultFace)
{
    for (const char* family : {"Arial Unicode MS", "Tahoma", "SansSerif", "No Such Face \xC6", ""})
    {
        auto face = FontFace::open(family, 12, false, false);
        ASSERT_NE(face, nullptr) << family;
        EXPECT_FALSE(face->family().empty()) << family;
        EXPECT_GT(face->advance(U'A'), 0) << family;
    }
}

TEST(FontFace, SizesOutsideTheRangeOpenNothing)
{
    // Zero, a negative size and one past the maximum are refused; the maximum itself still opens.
    for (int size : {0, -16, FontFace::kMaxPixelSize + 1})
        EXPECT_EQ(FontFace::open("DejaVu Sans", size, false, false), nullptr) << size;
    EXPECT_NE(FontFace::open("DejaVu Sans", FontFace::kMaxPixelSize, false, false), nullptr);
}

TEST(FontFace, RendersCyrillicGlyphsAboveTheBaseline)
{
    auto face = FontFace::open("DejaVu Sans", 20, false, false);
    ASSERT_NE(face, nullptr);
    // Held by reference while other glyphs are requested; the address check below relies on the
    // record staying where it is.
    const GlyphImage& zhe = face->glyph(U'\u0416');
    EXPECT_GT(zhe.width, 0);
    EXPECT_GT(zhe.advance, zhe.width / 2);
    // A capital stands on the baseline and reaches up to about the cap height.
    EXPECT_GT(zhe.top, 10);
    EXPECT_LE(zhe.top, face->ascent());
    EXPECT_EQ(zhe.coverage.size(), static_cast<size_t>(zhe.width * zhe.height));
    EXPECT_GT(ink(zhe), 0);

    const GlyphImage& space = face->glyph(U' ');
    EXPECT_GT(space.advance, 0);
    EXPECT_EQ(ink(space), 0);
    // Cached: the same record answers again; characters the face lacks share
    // its missing-glyph box.
    EXPECT_EQ(&face->glyph(U'\u0416'), &zhe);
    // Two different code points, the second beyond Unicode's last, 0x10FFFF, must give the same
    // record, not merely equal images.
    EXPECT_EQ(&face->glyph(U'\U0010FFFD'), &face->glyph(char32_t{0x7FFFFFFF}));
    EXPECT_GT(ink(face->glyph(U'\U0010FFFD')), 0);
}

TEST(FontFace, BoldAndItalicChangeTheGlyphs)
{
    auto regular = FontFace::open("DejaVu Sans", 24, false, false);
    auto bold = FontFace::open("DejaVu Sans", 24, true, false);
    auto italic = FontFace::open("DejaVu Sans", 24, false, true);
    ASSERT_TRUE(regular && bold && italic);
    // Bold must carry over a quarter more ink, so a barely changed stroke does not pass.
    EXPECT_GT(ink(bold->glyph(U'l')), ink(regular->glyph(U'l')) * 5 / 4);
    // A slanted upright stroke spans more columns than the upright one.
    EXPECT_GT(italic->glyph(U'l').width, regular->glyph(U'l').width);
}
