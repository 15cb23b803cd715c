// Text spots: line breaking, the reveal of full and appearing characters,
// and the single-line spots drawn from their cached text image.

#include "PixelCheck.h"
#include "TestFont.h"

#include "lumora/gui/ImageSpot.h"
#include "lumora/gui/OrientedString.h"
#include "lumora/gui/StringSpot.h"
#include "lumora/gui/TextSpot.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace vantr::lumora;
using lumoratest::TestFont;
using vantr::math::Dimensions2;
using Lines = std::vector<std::wstring>;

namespace {

// Rows lie one after another without a gap. Nothing checks the range, so x and y must be inside
// the image.
uint32_t pixel(Vorn::MemoryImage& image, int x, int y)
{
    return image.GetBits()[y * image.GetWidth() + x];
}

// Counts a pixel as drawn when it differs from zero in whatever channel, so the target has to be
// all zero before the drawing under test.
bool any_pixel(Vorn::MemoryImage& image)
{
    const uint32_t* bits = image.GetBits();
    return std::any_of(bits, bits + image.GetWidth() * image.GetHeight(), [](uint32_t p) { return p != 0; });
}

} // namespace

TEST(TextSpot, BreaksTextIntoLinesOfTheSpotsWidth)
{
    // Characters are 10 pixels wide ("W" 30); a blank after "o" is 9.
    const struct
    {
        // "Hello w" would take 50 + 9 + 10 = 69 of 60 pixels, so the line breaks at the blank,
        // which neither line keeps. "one two" takes 70 of 75. A backslash followed by n breaks
        // like a real newline, and a newline at the very end adds no empty line. A "W" wider than
        // the spot still gets a line of its own.
        const wchar_t* text;
        int width;
        bool break_words;
        Lines lines;
    } cases[] = {
        {L"Hello world", 60, true, {L"Hello", L"world"}},
        {L"one two three", 75, true, {L"one two", L"three"}},
        {L"a\\nb", 100, true, {L"a", L"b"}},
        {L"a\nb", 100, true, {L"a", L"b"}},
        {L"ab\n", 100, true, {L"ab"}},
        {L"a\n\nb", 100, true, {L"a", L"", L"b"}},
        {L"a\\tb", 100, true, {L"a b"}},
        {L"abcdefgh", 35, true, {L"abc", L"def", L"gh"}},
        {L"abcdefgh", 35, false, {L"abcdefgh"}},
        {L"ab cdefgh", 35, false, {L"ab", L"cdefgh"}},
        {L"W", 20, true, {L"W"}},
        {L"aWb", 20, true, {L"a", L"W", L"b"}},
        {L"", 100, true, {}},
    };
    TestFont font;
    for (const auto& c : cases)
    {
        TextSpot spot;
        spot.set_font(&font);
        spot.set_text(c.text);
        spot.set_break_words(c.break_words);
        spot.set_dimensions({c.width, 100});
        // The message is made by narrowing each character, which works because the texts are plain
        // ASCII.
        EXPECT_EQ(spot.lines(), c.lines) << std::string(c.text, c.text + std::wcslen(c.text));
    }
}

// A path wider than the line breaks between its folders, after a '/';
// only a folder or file name wider than the line itself is split inside.
TEST(TextSpot, BreaksAPathBetweenItsFolders)
{
    // "kept as /home/" would fit in 150 pixels, yet the path starts on a line of its own. There
    // "/home/ann/" takes 100 and adding "saves/" would make 160. "saves/profiles.dat" would be
    // 180, so it is divided too. At 100 pixels "profiles.dat", 120 wide, is cut after ten
    // characters. Without word breaking the path stays whole, 280 pixels wide.
    const struct
    {
        const wchar_t* text;
        int width;
        bool break_words;
        Lines lines;
    } cases[] = {
        {L"kept as /home/ann/saves/profiles.dat", 150, true, {L"kept as", L"/home/ann/", L"saves/", L"profiles.dat"}},
        {L"/home/ann/saves/profiles.dat", 100, true, {L"/home/ann/", L"saves/", L"profiles.d", L"at"}},
        {L"/averyverylongfolder/x", 100, true, {L"/averyvery", L"longfolder", L"/x"}},
        {L"a/b/c", 100, true, {L"a/b/c"}},
        {L"kept as /home/ann/saves/profiles.dat", 150, false, {L"kept as", L"/home/ann/saves/profiles.dat"}},
    };
    TestFont font;
    for (const auto& c : cases)
    {
        TextSpot spot;
        spot.set_font(&font);
        spot.set_text(c.text);
        spot.set_break_words(c.break_words);
        spot.set_dimensions({c.width, 100});
        EXPECT_EQ(spot.lines(), c.lines) << std::string(c.text, c.text + std::wcslen(c.text));
    }
}

TEST(TextSpot, TakesTheLaidOutSizeAndBreaksAgainAtANewWidth)
{
    TestFont font;
    TextSpot spot;
    spot.set_font(&font);
    spot.set_text(L"Hello world");
    // update_layout writes the measured size over the dimensions, so the 60 given here becomes 50.
    // That is why the new width has to be set before the second layout.
    spot.set_dimensions({60, 0});
    spot.update_layout();
    EXPECT_EQ(spot.dimensions(), (Dimensions2<int>{50, 27})) << "two lines: 12 + 3 + 12";
    spot.set_dimensions({200, 0});
    spot.update_layout();
    // Eleven characters make 110 pixels, less 1 for the blank after "o".
    EXPECT_EQ(spot.dimensions(), (Dimensions2<int>{109, 12})) << "one line: the font height alone";

    // With no font there is nothing to measure by: the text gives no lines and the size comes out
    // as zero.
    TextSpot without_font;
    without_font.set_text(L"Hello");
    without_font.update_layout();
    EXPECT_TRUE(without_font.lines().empty());
    EXPECT_EQ(without_font.dimensions(), (Dimensions2<int>{0, 0}));
}

TEST(TextSpot, RevealsFullCharactersThenAppearingOnes)
{
    TestFont font;
    Vorn::MemoryImage target;
    target.Create(200, 50);
    Vorn::Graphics g(&target);
    TextSpot spot;
    spot.set_font(&font);
    spot.set_text(L"Hello world");
    spot.set_dimensions({200, 30});
    // Characters 1 to 5 are drawn in full and the next 3 at half alpha, 255 * 0.5 cut down to 127.
    // Each group is a separate DrawString call, so the kerning between "o" and the blank has to go
    // into the second call's x: 50 - 1 = 49.
    spot.set_visible_count(5);
    spot.set_appearing(3, 0.5f);
    spot.draw(&g);
    ASSERT_EQ(font.draws.size(), 2u);
    EXPECT_EQ(font.draws[0].text, L"Hello");
    EXPECT_EQ(font.draws[0].x, 0);
    EXPECT_EQ(font.draws[0].y, 9) << "on the baseline";
    EXPECT_EQ(font.draws[0].alpha, 255);
    EXPECT_EQ(font.draws[0].clip, (Vorn::Rect{0, 0, 200, 30}));
    EXPECT_EQ(font.draws[1].text, L" wo");
    EXPECT_EQ(font.draws[1].x, 49) << "kerned after the last full character";
    EXPECT_EQ(font.draws[1].alpha, 127);

    // The log keeps growing from draw to draw, so it is emptied before each new count.
    font.draws.clear();
    spot.set_dimensions({60, 30});
    // The blank lost at the line break is not counted: 7 is "Hello" and "wo". Of the 4 appearing
    // characters only the 3 that are left are drawn. Centring puts "Hello" at (60 - 50) / 2 = 5.
    spot.set_visible_count(7);
    spot.set_appearing(4, 1);
    spot.set_align_horizontal(TextSpot::kAlignCenter);
    spot.draw(&g);
    ASSERT_EQ(font.draws.size(), 3u) << "Hello, then wo in full and rld appearing on the second line";
    EXPECT_EQ(font.draws[0].x, 5);
    EXPECT_EQ(font.draws[1].text, L"wo");
    EXPECT_EQ(font.draws[1].y, 9 + 15);
    EXPECT_EQ(font.draws[2].text, L"rld");

    font.draws.clear();
    spot.set_text(L"Hi");
    spot.draw(&g);
    ASSERT_EQ(font.draws.size(), 1u) << "a new text shows whole";
    EXPECT_EQ(font.draws[0].text, L"Hi");
}

TEST(StringSpot, ShowsAtMostItsWidthOfTheTextUnlessTurned)
{
    TestFont font;
    Vorn::MemoryImage target;
    target.Create(100, 20);
    Vorn::Graphics g(&target);
    StringSpot spot;
    spot.set_font(&font);
    spot.set_text(L"Hi");
    spot.set_color(Vorn::Color(255, 0, 0));
    EXPECT_EQ(spot.size(), (Dimensions2<int>{40, 12})) << "10 pixels either side of the text";

    spot.set_position({50, 0});
    spot.draw(&g);
    EXPECT_FALSE(any_pixel(target)) << "no width, nothing";

    // The 25 pixels run from x 38 to 62. The first 10 are the margin before the text, so the
    // colour starts at 48, and the text's 20 pixels are cut after 62 instead of running on to 67.
    spot.set_dimensions({25, 12});
    spot.set_option();
    spot.draw(&g);
    EXPECT_EQ(pixel(target, 47, 5), 0u);
    EXPECT_PRED2(lumoratest::near_pixel, pixel(target, 48, 5), 0xFFFF0000u) << "the 25 pixels shown are centred on x 50";
    EXPECT_PRED2(lumoratest::near_pixel, pixel(target, 62, 5), 0xFFFF0000u);
    EXPECT_EQ(pixel(target, 63, 5), 0u);

    // Cleared because the red left from the draw before would satisfy any_pixel by itself.
    target.Clear();
    spot.set_dimensions({0, 0});
    spot.set_angle(0.1f);
    spot.draw(&g);
    EXPECT_TRUE(any_pixel(target)) << "a turned line shows all of it";

    // Unlike the turned StringSpot, an OrientedString keeps to its width at an angle too, so it
    // needs dimensions before it shows.
    target.Clear();
    OrientedString oriented;
    oriented.set_font(&font);
    oriented.set_text(L"Hi");
    oriented.set_angle(0.3f);
    oriented.draw(&g);
    EXPECT_FALSE(any_pixel(target)) << "an oriented string of no width shows nothing";
    oriented.set_dimensions({40, 12});
    oriented.draw(&g);
    EXPECT_TRUE(any_pixel(target));
}

TEST(ImageSpot, DrawsTheImageCutToItsSizeOrScaled)
{
    Vorn::MemoryImage image;
    image.Create(4, 4);
    std::fill_n(image.GetBits(), 16, 0xFF00FF00u);
    Vorn::MemoryImage target;
    target.Create(12, 12);
    Vorn::Graphics g(&target);
    ImageSpot spot;
    spot.set_image(&image);
    EXPECT_EQ(spot.size(), (Dimensions2<int>{4, 4}));
    spot.draw(&g);
    EXPECT_FALSE(any_pixel(target)) << "no size, nothing";

    // The part drawn is the smaller of spot and image each way: 4 columns and 2 rows from (1, 1),
    // ending at column 4 and row 2.
    spot.set_position({1, 1});
    spot.set_dimensions({10, 2});
    spot.draw(&g);
    EXPECT_PRED2(lumoratest::near_pixel, pixel(target, 4, 2), 0xFF00FF00u);
    EXPECT_EQ(pixel(target, 5, 2), 0u) << "no more than the image";
    EXPECT_EQ(pixel(target, 4, 3), 0u) << "no more than the spot";

    target.Clear();
    spot.set_dimensions({4, 4});
    // Unscaled, the 4 by 4 spot would end at column and row 4, so (6, 6) is coloured only if the
    // scale is applied.
    spot.set_scale(2);
    spot.draw(&g);
    EXPECT_PRED2(lumoratest::near_pixel, pixel(target, 6, 6), 0xFF00FF00u) << "twice the spot's size";
    EXPECT_EQ(pixel(target, 9, 9), 0u);
}
