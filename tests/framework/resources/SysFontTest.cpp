/*
 * Checks SysFont by its measurements and by the pixels it leaves behind. Drawing tests start from
 * an all-white image, draw into it, and then either compare whole pixel arrays or ask FindInk for
 * the bounds of what changed. Canvas supplies a plain memory image, while Display sets up a
 * simulated desktop for images on display surfaces, which narrow text needs. Expected metrics come
 * from opening the same face directly through platform::FontFace.
 */
#include "framework/resources/SysFont.h"

#include "framework/graphics/AppImages.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/DisplayHost.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include "platform/display/DisplayMachine.h"
#include "platform/display/FontFace.h"
#include "platform/display/PixelFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace Vorn;

namespace {

// Opaque white in all 32 bits; FindInk compares whole values, so a pixel whose alpha alone changed
// counts as ink too.
constexpr uint32_t kWhite = 0xFFFFFFFF;
// "Привет" in windows-1251 and as wide text.
const std::string kNarrowHello = "\xCF\xF0\xE8\xE2\xE5\xF2";
const std::wstring kWideHello = L"\u041F\u0440\u0438\u0432\u0435\u0442";

std::vector<uint32_t> Pixels(MemoryImage& image)
{
    const uint32_t* bits = image.GetBits();
    return std::vector<uint32_t>(bits, bits + image.mWidth * image.mHeight);
}

void FillWhite(MemoryImage& image, int width, int height)
{
    const std::vector<uint32_t> white(static_cast<size_t>(width * height), kWhite);
    image.SetBits(white.data(), width, height, true);
}

// The rows and columns holding pixels that are no longer white; empty when
// nothing was drawn.
struct Ink
{
    // These start values let the first changed pixel set all four edges through min and max. A hit
    // makes right at least 0, so empty() needs to test only that one.
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1; // inclusive
    bool empty() const { return right < 0; }
};

Ink FindInk(MemoryImage& image)
{
    Ink ink;
    const std::vector<uint32_t> pixels = Pixels(image);
    for (int y = 0; y < image.mHeight; ++y)
        for (int x = 0; x < image.mWidth; ++x)
            if (pixels[static_cast<size_t>(y * image.mWidth + x)] != kWhite)
            {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

// A white memory image with a context drawing into it in opaque black.
struct Canvas
{
    // The context takes its clip rectangle from the image's size: it comes second.
    Canvas(int width, int height) : g((FillWhite(image, width, height), &image)) { g.SetColor(Color(0, 0, 0)); }
    // Must stay declared before g: members are built in declaration order, and the comma
    // expression that initializes g fills this image before handing over its address.
    MemoryImage image;
    Graphics g;
};

// A windowed 32-bit display whose images keep their pixels on its surfaces.
struct Display
{
    Display()
    {
        // The simulated machine is shared state, so it is reset first and described fully before
        // Init runs.
        platform::display_machine() = {};
        platform::display_machine().desktop_width = 1024;
        platform::display_machine().desktop_height = 768;
        platform::display_machine().desktop_format = platform::PixelFormat::x8r8g8b8();
        platform::display_machine().monitor_frequency = 60;
        images.mDisplay = display.get();
        // Kept as a flag because gtest's fatal assertions can't be used in a constructor; the test
        // asserts it instead.
        ok = display->Init(nullptr, true) == 0;
    }
    ~Display()
    {
        // The raw pointer is cleared before the display it points to is destroyed, and the machine
        // is reset so that later tests don't inherit this desktop.
        images.mDisplay = nullptr;
        display.reset();
        platform::display_machine() = {};
    }

    // A white surface image of the size.
    std::unique_ptr<DDImage> Image(int width, int height)
    {
        // The image is built on *display, so tests declare it after the Display and it is
        // destroyed first.
        auto image = std::make_unique<DDImage>(*display);
        FillWhite(*image, width, height);
        return image;
    }

    // The order of these three matters: host takes the address of images, and display is built
    // from host.
    AppImages images;
    DisplayHost host{&images};
    std::unique_ptr<DDInterface> display = std::make_unique<DDInterface>(host);
    bool ok = false;
};

} // namespace

// Pixels are points × dpi / 72, rounded: 8 points at 96 dpi is 10.67, which becomes 11.
TEST(SysFont, PointSizesBecomeEmHeightsAtTheScreensDotsPerInch)
{
    // 12 points: 16 pixels at the short form's fixed 96 dpi, 20 at 120 dpi.
    struct Case
    {
        const char* name;
        SysFont font;
        int pixels;
    };
    Case cases[] = {
        {"short form", SysFont("Arial Unicode MS", 12, false, false, false), 16},
        {"120 dpi", SysFont(120, "Arial Unicode MS", 12, SysFont::ANSI_CHARSET, false, false, false), 20},
        {"Tahoma 8 points", SysFont(96, "Tahoma", 8, SysFont::ANSI_CHARSET, false, false, false), 11},
    };
    for (Case& c : cases)
    {
        // The face is picked by the first letter of the case name, so a new Tahoma case needs a
        // name starting with T, and other names mean Arial Unicode MS.
        const char* face = c.name[0] == 'T' ? "Tahoma" : "Arial Unicode MS";
        auto expected = platform::FontFace::open(face, c.pixels, false, false);
        ASSERT_NE(expected, nullptr) << c.name;
        EXPECT_EQ(c.font.Ascent(), expected->ascent()) << c.name;
        EXPECT_EQ(c.font.Height(), expected->ascent() + expected->descent()) << c.name;
        EXPECT_EQ(c.font.Descent(), c.font.Height() - c.font.Ascent()) << c.name;
        EXPECT_EQ(c.font.LineSpacing(), c.font.Height()) << c.name;
        EXPECT_EQ(c.font.AscentPadding(), 0) << c.name;
        EXPECT_EQ(c.font.LineSpacingOffset(), 0) << c.name;
        EXPECT_GT(c.font.Ascent(), c.font.Descent()) << c.name;
    }
}

TEST(SysFont, SizesThatMakeNoFontMeasureAndDrawNothing)
{
    // One canvas serves all sizes, since each pass must leave it white.
    Canvas canvas(40, 20);
    for (int pointSize : {0, -12, 100000})
    {
        SysFont font("Tahoma", pointSize, false, false, false);
        EXPECT_EQ(font.Height(), 0) << pointSize;
        EXPECT_EQ(font.StringWidth(kWideHello), 0) << pointSize;
        font.DrawString(canvas.g, 2, 15, kWideHello, Color(0, 0, 0), canvas.g.mClipRect);
        EXPECT_TRUE(FindInk(canvas.image).empty()) << pointSize;
    }
    // Zero dots per inch also gives a height of zero pixels, even for a usual point size.
    EXPECT_EQ(SysFont(0, "Tahoma", 12, SysFont::ANSI_CHARSET, false, false, false).Height(), 0);
}

TEST(SysFont, MeasuresWindows1251AndWideTextAlike)
{
    SysFont font("Arial Unicode MS", 12, false, false, false);
    const int width = font.StringWidth(kWideHello);
    EXPECT_GT(width, 6 * 5);
    EXPECT_EQ(font.StringWidth(kNarrowHello), width);
    int sum = 0;
    // Equal sums mean that the string's width is just its characters' widths added up, with no
    // kerning between pairs.
    for (wchar_t c : kWideHello)
        sum += font.CharWidth(c);
    EXPECT_EQ(sum, width);
    EXPECT_EQ(font.StringWidth(std::string()), 0);
    EXPECT_EQ(font.StringWidth(std::wstring()), 0);
    // No prefix characters: "&" is measured as itself.
    EXPECT_EQ(font.StringWidth(std::string("&a")), font.CharWidth(L'&') + font.CharWidth(L'a'));
    // Without this, a zero width for "&" could still satisfy the check above.
    EXPECT_GT(font.CharWidth(L'&'), 0);
    // Bold text is wider.
    EXPECT_GT(SysFont("Arial Unicode MS", 12, true, false, false).StringWidth(kWideHello), width);
}

TEST(SysFont, CloneHasItsOwnFaceAndTheSourcesHeightAndAscent)
{
    auto source = std::make_unique<SysFont>("Tahoma", 10, false, false, true);
    // Nonzero values here make the zeros expected of the copy meaningful: the clone doesn't take
    // over these two adjustments.
    source->mAscentPadding = 3;
    source->mLineSpacingOffset = 2;
    std::unique_ptr<Font> copy = source->Clone();
    ASSERT_NE(dynamic_cast<SysFont*>(copy.get()), nullptr);
    EXPECT_EQ(copy->Height(), source->Height());
    EXPECT_EQ(copy->Ascent(), source->Ascent());
    EXPECT_EQ(copy->AscentPadding(), 0);
    EXPECT_EQ(copy->LineSpacingOffset(), 0);
    const int width = source->StringWidth(kWideHello);

    Canvas before(80, 24);
    before.g.SetFont(source.get());
    before.g.DrawString(kWideHello, 1, 16);
    // The source is gone before the copy measures and draws, so a copy that borrowed the source's
    // face would show up here.
    source.reset();

    EXPECT_EQ(copy->StringWidth(kWideHello), width);
    Canvas after(80, 24);
    after.g.SetFont(copy.get());
    after.g.DrawString(kWideHello, 1, 16);
    EXPECT_EQ(Pixels(after.image), Pixels(before.image));
}

TEST(SysFont, DrawsWideCyrillicOnItsBaselineInTheColour)
{
    SysFont font("Arial Unicode MS", 12, false, false, false);
    Canvas canvas(80, 30);
    canvas.g.SetFont(&font);
    canvas.g.SetColor(Color(200, 0, 0));
    // Row 20 is the first one below the letters, so their lowest inked row is 19.
    const int baseline = 20;
    const std::wstring capitals = L"\u041F\u0416\u0418"; // no descenders
    canvas.g.DrawString(capitals, 5, baseline);

    const Ink ink = FindInk(canvas.image);
    ASSERT_FALSE(ink.empty());
    // Capitals stand on the baseline and rise most of the ascent.
    EXPECT_EQ(ink.bottom, baseline - 1);
    EXPECT_GE(ink.top, baseline - font.Ascent());
    EXPECT_LE(ink.top, baseline - font.Ascent() / 2);
    EXPECT_GE(ink.left, 5);
    EXPECT_LE(ink.left, 7);
    EXPECT_LE(ink.right, 5 + font.StringWidth(capitals));
    // Fully covered pixels take the colour; the rest only blend towards it.
    bool solid = false;
    for (uint32_t pixel : Pixels(canvas.image))
    {
        // 0xC8 is 200, so this is the text colour at full coverage.
        solid = solid || pixel == 0xFFC80000;
        const uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
        // Blending from white to (200, 0, 0) keeps red between 255 and 200, while green and blue
        // fall together from 255 to 0. Half coverage gives about (228, 128, 128). Differing green
        // and blue would mean that coverage varied by colour channel.
        EXPECT_GE(red, 200u);
        EXPECT_EQ(green, blue);
    }
    EXPECT_TRUE(solid);
}

TEST(SysFont, WideDrawingFollowsTheTranslationAndStaysInsideTheClip)
{
    SysFont font("Tahoma", 12, false, false, false);
    Canvas plain(80, 30);
    plain.g.SetFont(&font);
    plain.g.DrawString(kWideHello, 10, 20);

    Canvas moved(80, 30);
    moved.g.SetFont(&font);
    // The offset (6, 4) plus the position (4, 16) gives (10, 20), the place used for the plain
    // canvas.
    moved.g.Translate(6, 4);
    moved.g.DrawString(kWideHello, 4, 16);
    EXPECT_EQ(Pixels(moved.image), Pixels(plain.image));

    Canvas clipped(80, 30);
    clipped.g.SetFont(&font);
    // Leaves columns 0 to 24 and rows 0 to 14, cutting through the text, so both kept and dropped
    // pixels occur.
    clipped.g.IntersectClipRect(0, 0, 25, 15);
    clipped.g.DrawString(kWideHello, 10, 20);
    const Ink ink = FindInk(clipped.image);
    ASSERT_FALSE(ink.empty());
    EXPECT_LE(ink.right, 24);
    EXPECT_LE(ink.bottom, 14);
    const std::vector<uint32_t> full = Pixels(plain.image);
    const std::vector<uint32_t> part = Pixels(clipped.image);
    // Inside the clip the pixels must equal the unclipped drawing: clipping may cut glyphs but not
    // shift or reblend them. Both images are 80 pixels wide, hence the row step.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 25; ++x)
            EXPECT_EQ(part[static_cast<size_t>(y * 80 + x)], full[static_cast<size_t>(y * 80 + x)]) << x << "," << y;

    // Far outside the image, nothing is drawn and nothing breaks.
    Canvas away(20, 20);
    away.g.SetFont(&font);
    // Both positions fit a 32-bit int but lie close to its limits of about ±2147483647, which
    // tries the position arithmetic as well as the clipping.
    for (int x : {-2000000000, 2000000000})
        away.g.DrawString(kWideHello, x, 10);
    EXPECT_TRUE(FindInk(away.image).empty());
}

TEST(SysFont, UnderlineRunsBelowTheBaselineAcrossTheText)
{
    SysFont plain("Tahoma", 12, false, false, false);
    SysFont underlined("Tahoma", 12, false, false, true);
    Canvas a(60, 30), b(60, 30);
    a.g.SetFont(&plain);
    b.g.SetFont(&underlined);
    const std::wstring text = L"\u043D\u043D"; // two Cyrillic "н": no descenders
    a.g.DrawString(text, 4, 18);
    b.g.DrawString(text, 4, 18);
    // Without an underline the letters end on row 17, just above the baseline at 18, so any ink
    // lower down in the other canvas is the line.
    EXPECT_EQ(FindInk(a.image).bottom, 17);
    const Ink ink = FindInk(b.image);
    EXPECT_GT(ink.bottom, 17);
    EXPECT_LE(ink.bottom, 18 + underlined.Descent());
    EXPECT_EQ(ink.left, 4);
    // The line covers the whole advance width, not just the letter shapes: a width of 14 would
    // fill columns 4 to 17.
    EXPECT_EQ(ink.right, 4 + underlined.StringWidth(text) - 1);
}

TEST(SysFont, NarrowTextDrawsOnlyIntoDisplayImagesWithTheCellTopAtYPlusOneMinusAscent)
{
    SysFont font("Arial Unicode MS", 12, false, false, false);

    // A plain memory image takes no narrow text, so the canvas stays white although the font
    // itself is valid.
    Canvas software(80, 30);
    font.DrawString(software.g, 5, 20, kNarrowHello, Color(0, 0, 0), software.g.mClipRect);
    EXPECT_TRUE(FindInk(software.image).empty());

    Display display;
    ASSERT_TRUE(display.ok);
    auto narrow = display.Image(80, 30);
    auto wide = display.Image(80, 30);
    Graphics gn(narrow.get());
    Graphics gw(wide.get());
    // Both contexts get the same offset, so the final comparison also shows that narrow text
    // follows the translation.
    gn.Translate(2, 1);
    gw.Translate(2, 1);
    // The alpha of the colour is not used: narrow text is opaque.
    font.DrawString(gn, 3, 18, kNarrowHello, Color(0, 0, 255, 0), gn.mClipRect);
    // Wide text puts its cell top at y - ascent, narrow text at y + 1 - ascent. Narrow at 18 and
    // wide at 19 therefore both start at 19 - ascent and must match pixel for pixel.
    font.DrawString(gw, 3, 19, kWideHello, Color(0, 0, 255), gw.mClipRect);
    // Guards the comparison below, which two blank images would also pass.
    EXPECT_FALSE(FindInk(*narrow).empty());
    EXPECT_EQ(Pixels(*narrow), Pixels(*wide));
}
