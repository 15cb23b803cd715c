/*
 * Checks the base Font class through two small subclasses: one supplies just Clone, so the base
 * metrics and measures show through, and the other also replaces the string measure. Metrics are
 * read back from fields set directly. Drawing runs through a Graphics on a 2 by 2 memory image
 * whose change count must stay put.
 */
#include "framework/graphics/Color.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

using namespace Vorn;

namespace {

// Overrides only the string measure, so the character measures show that
// they go through it.
class MeasureOnlyFont : public Font
{
public:
    int StringWidth(const std::wstring& text) override
    {
        // Three units per character, plus five for the exact text "W". The extra tells a
        // single-character measure from a difference of longer strings: "AW" less "A" would give
        // 3, not 8.
        return static_cast<int>(text.size()) * 3 + (text == L"W" ? 5 : 0);
    }
    std::unique_ptr<Font> Clone() const override { return std::make_unique<MeasureOnlyFont>(*this); }
};

class BareFont : public Font
{
public:
    std::unique_ptr<Font> Clone() const override { return std::make_unique<BareFont>(*this); }
};

} // namespace

TEST(FontTest, MetricsComeFromTheFourFields)
{
    BareFont font;
    font.mAscent = 13;
    font.mAscentPadding = 2;
    font.mHeight = 16;
    font.mLineSpacingOffset = 3;
    EXPECT_EQ(font.Ascent(), 13);
    EXPECT_EQ(font.AscentPadding(), 2);
    // Descent is height less ascent, 16 - 13; the line spacing below is height plus offset, 16 +
    // 3.
    EXPECT_EQ(font.Descent(), 3);
    EXPECT_EQ(font.Height(), 16);
    EXPECT_EQ(font.LineSpacingOffset(), 3);
    EXPECT_EQ(font.LineSpacing(), 19);

    // Copies carry the fields and stand on their own.
    std::unique_ptr<Font> copy = font.Clone();
    font.mHeight = 1;
    EXPECT_EQ(copy->Height(), 16);
    EXPECT_EQ(copy->LineSpacing(), 19);
}

TEST(FontTest, BaseMeasuresAndDrawing)
{
    BareFont bare;
    EXPECT_EQ(bare.StringWidth(L"abc"), 0);
    EXPECT_EQ(bare.CharWidth(L'a'), 0);

    MeasureOnlyFont font;
    EXPECT_EQ(font.CharWidth(L'W'), 8);
    EXPECT_EQ(font.KernedCharWidth(L'W', L'A'), 8); // the previous character is not used
    EXPECT_EQ(font.KernedCharWidth(L'x', 0), 3);

    // The base font draws nothing.
    MemoryImage image;
    const uint32_t pixels[4] = {0xFF102030, 0xFF102030, 0xFF102030, 0xFF102030};
    image.SetBits(pixels, 2, 2, true);
    const int changes = image.mChangeCount;
    Graphics g(&image);
    g.SetFont(&font);
    g.DrawString(L"WW", 0, 1);
    EXPECT_EQ(image.mChangeCount, changes);
}
