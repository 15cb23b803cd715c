#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/SurfaceBltWorker.h"
#include "PixelHelpers.h"
#include "TestSurface.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Vorn;
using namespace graphicstest;

namespace {

using Draw = std::function<void(const SurfaceBltWorker&, MemoryImage&, const Rect&, const Color&)>;

// One row of source pixels (0xAARRGGBB) drawn at (0, 0) over a row of equal
// destination pixels.
struct RowCase
{
    const char* rule;
    SurfaceFormat format;
    std::vector<uint32_t> source;
    uint32_t dest;
    Color color;
    std::vector<uint32_t> expected;
};

// Runs each case with the source as plain pixels and as a palette.
void RunRows(const std::vector<RowCase>& cases, const Draw& draw)
{
    for (const RowCase& c : cases)
        for (const bool palettised : {false, true})
        {
            TestSurface surface(c.format, static_cast<int>(c.source.size()), 1, c.dest);
            MemoryImage source;
            SetPixels(source, static_cast<int>(c.source.size()), c.source);
            if (palettised)
            {
                ASSERT_TRUE(source.Palletize());
            }
            const LockedSurface locked = surface.Locked();
            const SurfaceBltWorker worker(locked, surface.mDisplay, surface.mClamps);
            draw(worker, source, Rect(0, 0, source.mWidth, 1), c.color);
            EXPECT_EQ(surface.Row(0), c.expected)
                << c.rule << " on " << c.format.name << (palettised ? " (palettised)" : "");
            EXPECT_TRUE(surface.GuardsIntact()) << c.rule;
        }
}

const Draw kRunLength = [](const SurfaceBltWorker& w, MemoryImage& s, const Rect& r, const Color& c) {
    w.RunLengthBlt(s, 0, 0, r, c, false);
};

// Opaque, transparent, black at alpha 128, orange at alpha 128, opaque green.
const std::vector<uint32_t> kMixedRow = {0xFFFF8040, 0x00FFFFFF, 0x80000000, 0x80FF8000, 0xFF00FF00};

TEST(SurfaceBltWorker, RunLengthWhiteCopiesOpaqueRunsAndKeepsATruncatedShareOfTheDestination)
{
    // Opaque runs are the premultiplied source as it stands (32-bit keeps its
    // alpha byte); transparent runs are skipped; the rest keep
    // ((256 - a) >> 3) / 32 of the destination on 565 and 555 (white 0xFFFF
    // under black at 128 gives 0x7BEF), (256 - a) / 256 truncated per channel
    // elsewhere, and add the source.
    RunRows({
                {"packed 32nds", k565, kMixedRow, 0xFFFF, Color::White, {0xFC08, 0xFFFF, 0x7BEF, 0xFDEF, 0x07E0}},
                {"packed 32nds", k555, kMixedRow, 0x7FFF, Color::White, {0x7E08, 0x7FFF, 0x3DEF, 0x7EEF, 0x03E0}},
                {"per channel, no rounding term", k444, kMixedRow, 0x0FFF, Color::White,
                 {0x0F84, 0x0FFF, 0x0777, 0x0FB7, 0x00F0}},
                {"channel pairs, truncated", k888, kMixedRow, 0xFFFFFFFF, Color::White,
                 {0xFFFF8040, 0xFFFFFFFF, 0x807F7F7F, 0x80FFBF7F, 0xFF00FF00}},
            },
            kRunLength);
}

TEST(SurfaceBltWorker, RunLengthTintScalesTheSourceByTheColourTimesItsAlpha)
{
    const Color grey(128, 128, 128), odd(128, 64, 128), halfGrey(128, 128, 128, 128), clear(255, 255, 255, 0);
    RunRows({
                // k = 128 on every channel: the packed form with g5 = 16.
                {"grey, packed g5 / 32", k565, kMixedRow, 0xFFFF, grey, {0x7A04, 0xFFFF, 0x7BEF, 0xBCEF, 0x03E0}},
                {"per channel (S * k) >> 8", k565, kMixedRow, 0xFFFF, odd, {0x7904, 0xFFFF, 0x7BEF, 0xBC6F, 0x01E0}},
                // A < 255: every pixel blends with a' = a * A / 255, opaque runs too.
                {"grey, translucent, packed", k565, kMixedRow, 0xFFFF, halfGrey,
                 {0xBCF1, 0xFFFF, 0xBDF7, 0xDE77, 0x7DEF}},
                {"per channel, alpha 0 keeps the colours", k565, kMixedRow, 0xFFFF, clear,
                 {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},
                {"per channel (S * k) >> 8, alpha byte 0", k888, kMixedRow, 0xFFFFFFFF, grey,
                 {0x007F4020, 0xFFFFFFFF, 0x007F7F7F, 0x00BF9F7F, 0x00007F00}},
                {"per channel, translucent", k888, kMixedRow, 0xFFFFFFFF, halfGrey,
                 {0x00BF9F8F, 0xFFFFFFFF, 0x00BFBFBF, 0x00DFCFBF, 0x007FBF7F}},
                // Grey on another 16-bit layout takes the per-channel form.
                {"per channel", k444, kMixedRow, 0x0FFF, grey, {0x0742, 0x0FFF, 0x0777, 0x0B97, 0x0070}},
                {"per channel, translucent", k444, kMixedRow, 0x0FFF, halfGrey,
                 {0x0B98, 0x0FFF, 0x0BBB, 0x0DCB, 0x07B7}},
            },
            kRunLength);
}

TEST(SurfaceBltWorker, AdditiveSaturatesEachChannelThroughTheClampTables)
{
    // White, transparent, black, dark colour, red at alpha 128.
    const std::vector<uint32_t> row = {0xFFFFFFFF, 0x00FFFFFF, 0xFF000000, 0xFF102030, 0x80FF0000};
    const Color tint(255, 128, 0, 128);
    const Draw additive = [](const SurfaceBltWorker& w, MemoryImage& s, const Rect& r, const Color& c) {
        w.AdditiveBlt(s, 0, 0, r, c, false);
    };
    // White: table[d + s]; a tint adds k * s / 256 with k = colour * A / 255.
    // Black and transparent pixels leave the destination as it was.
    RunRows({
                {"white, saturated at 31/63/31", k565, row, 0x8410, Color::White, {0xFFFF, 0x8410, 0x8410, 0x9516, 0xFC10}},
                {"tinted k * s / 256", k565, row, 0x8410, tint, {0xFDF0, 0x8410, 0x8410, 0x8C50, 0xC410}},
                {"white, saturated at 31", k555, row, 0x4210, Color::White, {0x7FFF, 0x4210, 0x4210, 0x4A96, 0x7E10}},
                {"white, saturated at 255", k888, row, 0xFF808080, Color::White,
                 {0x00FFFFFF, 0xFF808080, 0xFF808080, 0x0090A0B0, 0x00FF8080}},
                {"tinted k * s / 256", k888, row, 0xFF808080, tint,
                 {0x00FFBF80, 0xFF808080, 0xFF808080, 0x00888880, 0x00C08080}},
                {"white, saturated at 15", k444, row, 0x0888, Color::White, {0x0FFF, 0x0888, 0x0888, 0x09AB, 0x0F88}},
            },
            additive);
}

TEST(SurfaceBltWorker, MultiplyDarkensUnderLitPixelsOnly)
{
    // Grey, transparent, black, white, orange at alpha 128.
    const std::vector<uint32_t> row = {0xFF808080, 0x00FFFFFF, 0xFF000000, 0xFFFFFFFF, 0x80FF8040};
    const Draw multiply = [](const SurfaceBltWorker& w, MemoryImage& s, const Rect& r, const Color& c) {
        w.MultiplyBlt(s, 0, 0, r, c);
    };
    // (d * s) >> width per channel: a 5-bit 31 times 16 gives 15, white keeps
    // 30 of 31. A tint scales the source channel by colour / 255 first.
    const Color orange(255, 128, 0);
    RunRows({
                {"(d * s) >> w", k565, row, 0xFFFF, Color::White, {0x7BEF, 0xFFFF, 0xFFFF, 0xF7DE, 0x79E3}},
                {"tinted (d * s * c / 255) >> w", k565, row, 0xFFFF, orange, {0x79E0, 0xFFFF, 0xFFFF, 0xF3C0, 0x78E0}},
                {"(d * s) >> w", k555, row, 0x7FFF, Color::White, {0x3DEF, 0x7FFF, 0x7FFF, 0x7BDE, 0x3CE3}},
                {"(d * s) >> w", k888, row, 0xFFFFFFFF, Color::White,
                 {0x007F7F7F, 0xFFFFFFFF, 0xFFFFFFFF, 0x00FEFEFE, 0x007F3F1F}},
                {"(d * s) >> w", k444, row, 0x0FFF, Color::White, {0x0777, 0x0FFF, 0x0FFF, 0x0EEE, 0x0731}},
            },
            multiply);
}

TEST(SurfaceBltWorker, DirectBlendsEveryPixelFromItsColour)
{
    // White, transparent white, white at 128, black, orange at 128, over black.
    const std::vector<uint32_t> row = {0xFFFFFFFF, 0x00FFFFFF, 0x80FFFFFF, 0xFF000000, 0x80FF8040};
    const Draw direct = [](const SurfaceBltWorker& w, MemoryImage& s, const Rect& r, const Color&) {
        w.DirectBlt(s, 0, 0, r);
    };
    {
        // With the display's RGB order: packed a5 = a >> 3, so opaque white
        // lands at 31/32 (0xF7BE); 32-bit moves by (s - d) * a >> 8.
        ScopedRGBOrder order(true);
        RunRows({
                    {"packed a >> 3", k565, row, 0x0000, Color::White, {0xF7BE, 0x0000, 0x7BEF, 0x0000, 0x7A04}},
                    {"packed a >> 3", k555, row, 0x0000, Color::White, {0x7BDE, 0x0000, 0x3DEF, 0x0000, 0x3D04}},
                    {"(s - d) * a >> 8", k888, row, 0xFF000000, Color::White,
                     {0x00FEFEFE, 0x00000000, 0x007F7F7F, 0x00000000, 0x007F4020}},
                    {"per channel, rounded by mask / 2", k444, row, 0x0000, Color::White,
                     {0x0EEE, 0x0000, 0x0777, 0x0000, 0x0731}},
                },
                direct);
    }
    // Without it every layout takes the per-channel form with its mask / 2
    // rounding.
    ScopedRGBOrder order(false);
    RunRows({
                {"per channel, rounded", k565, row, 0x0000, Color::White, {0xF7DE, 0x0000, 0x7BEF, 0x0000, 0x79E3}},
                {"per channel, rounded", k888, row, 0xFF000000, Color::White,
                 {0x00FDFDFD, 0x00000000, 0x007F7F7F, 0x00000000, 0x007F4020}},
            },
            direct);
}

TEST(SurfaceBltWorker, OpaqueCopyWritesNativePixelsSkippingTransparentOnesOnlyWhenTheSourceHasThem)
{
    const std::vector<uint32_t> row = {0xFFFF0000, 0x00FFFFFF, 0xFF0000FF};
    for (const bool forcedOpaque : {false, true})
    {
        TestSurface surface(k888, 3, 1, 0x11111111);
        MemoryImage source;
        SetPixels(source, 3, row);
        if (forcedOpaque)
            source.SetImageMode(false, false);
        const LockedSurface locked = surface.Locked();
        SurfaceBltWorker(locked, surface.mDisplay, surface.mClamps).OpaqueCopy(source, 0, 0, Rect(0, 0, 3, 1));
        // The alpha byte goes along; an image that claims no transparent
        // pixels has its alpha-0 pixels written too (premultiplied to black).
        const std::vector<uint32_t> expected = {0xFFFF0000, forcedOpaque ? 0x00000000u : 0x11111111u, 0xFF0000FF};
        EXPECT_EQ(surface.Row(0), expected) << (forcedOpaque ? "forced opaque" : "has transparent pixels");
    }
    TestSurface surface(k565, 3, 1, 0x1111);
    MemoryImage source;
    SetPixels(source, 3, row);
    const LockedSurface locked = surface.Locked();
    SurfaceBltWorker(locked, surface.mDisplay, surface.mClamps).OpaqueCopy(source, 0, 0, Rect(0, 0, 3, 1));
    EXPECT_EQ(surface.Row(0), (std::vector<uint32_t>{0xF800, 0x1111, 0x001F}));
}

TEST(SurfaceBltWorker, MirroredDrawsRunRightToLeftAndKeepColumnsWhenCut)
{
    const std::vector<uint32_t> row = {0xFFFF0000, 0xFF00FF00, 0x00000000, 0xFF0000FF};
    for (const bool additive : {false, true})
    {
        // Drawn at x = -1 onto 3 pixels: the whole draw would put source
        // column 3 at -1, so the surface shows columns 2, 1 and 0.
        TestSurface surface(k565, 3, 1, 0);
        MemoryImage source;
        SetPixels(source, 4, row);
        const LockedSurface locked = surface.Locked();
        const SurfaceBltWorker worker(locked, surface.mDisplay, surface.mClamps);
        if (additive)
            worker.AdditiveBlt(source, -1, 0, Rect(0, 0, 4, 1), Color::White, true);
        else
            worker.RunLengthBlt(source, -1, 0, Rect(0, 0, 4, 1), Color::White, true);
        EXPECT_EQ(surface.Row(0), (std::vector<uint32_t>{0x0000, 0x07E0, 0xF800})) << additive;
        EXPECT_TRUE(surface.GuardsIntact());
    }
    // Cut on the right: the source's left columns go.
    TestSurface surface(k565, 3, 1, 0);
    MemoryImage source;
    SetPixels(source, 4, row);
    const LockedSurface locked = surface.Locked();
    SurfaceBltWorker(locked, surface.mDisplay, surface.mClamps)
        .RunLengthBlt(source, 1, 0, Rect(0, 0, 4, 1), Color::White, true);
    EXPECT_EQ(surface.Row(0), (std::vector<uint32_t>{0x0000, 0x001F, 0x0000}));
}

TEST(SurfaceBltWorker, RectanglesAreCutToTheSourceAndTheSurface)
{
    // A 4 × 3 opaque source, pixel value 0xFF0000yx, drawn at (-1, -1) with a
    // source rectangle hanging over its right and bottom edges.
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            pixels.push_back(0xFF000000u | static_cast<uint32_t>(y << 4 | x));
    const std::vector<std::function<void(const SurfaceBltWorker&, MemoryImage&, int, int, const Rect&)>> draws = {
        [](const SurfaceBltWorker& w, MemoryImage& s, int x, int y, const Rect& r) { w.DirectBlt(s, x, y, r); },
        [](const SurfaceBltWorker& w, MemoryImage& s, int x, int y, const Rect& r) { w.OpaqueCopy(s, x, y, r); },
        [](const SurfaceBltWorker& w, MemoryImage& s, int x, int y, const Rect& r) {
            w.RunLengthBlt(s, x, y, r, Color::White, false);
        },
        [](const SurfaceBltWorker& w, MemoryImage& s, int x, int y, const Rect& r) {
            w.AdditiveBlt(s, x, y, r, Color::White, false);
        },
        [](const SurfaceBltWorker& w, MemoryImage& s, int x, int y, const Rect& r) {
            w.MultiplyBlt(s, x, y, r, Color::White);
        },
    };
    ScopedRGBOrder order(true);
    for (size_t i = 0; i < draws.size(); ++i)
    {
        // The cut draw must equal the draw of exactly the part that fits.
        TestSurface cut(k888, 2, 2, 0xFF808080), exact(k888, 2, 2, 0xFF808080);
        MemoryImage source;
        SetPixels(source, 4, pixels);
        const LockedSurface cutLocked = cut.Locked(), exactLocked = exact.Locked();
        draws[i](SurfaceBltWorker(cutLocked, cut.mDisplay, cut.mClamps), source, -1, -1, Rect(0, 0, 9, 9));
        draws[i](SurfaceBltWorker(exactLocked, exact.mDisplay, exact.mClamps), source, 0, 0, Rect(1, 1, 2, 2));
        EXPECT_TRUE(cut.GuardsIntact()) << "draw " << i;
        EXPECT_EQ(cut.Row(0), exact.Row(0)) << "draw " << i;
        EXPECT_EQ(cut.Row(1), exact.Row(1)) << "draw " << i;
        EXPECT_NE(exact.Row(0), (std::vector<uint32_t>{0xFF808080, 0xFF808080})) << "draw " << i;
    }
    // A source rectangle wholly outside the source draws nothing.
    TestSurface surface(k888, 2, 2, 0xFF808080);
    MemoryImage source;
    SetPixels(source, 4, pixels);
    const LockedSurface locked = surface.Locked();
    SurfaceBltWorker(locked, surface.mDisplay, surface.mClamps)
        .RunLengthBlt(source, 0, 0, Rect(4, 0, 2, 2), Color::White, false);
    EXPECT_EQ(surface.Row(0), (std::vector<uint32_t>{0xFF808080, 0xFF808080}));
}

TEST(SurfaceBltWorker, SurfacesTheNativeCopyDoesNotFitAreLeftAlone)
{
    const std::vector<uint32_t> row = {0xFFFFFFFF, 0x80808080};
    // A 555 surface under a 565 display: the source's display-format copy
    // would be written as if it were 555.
    TestSurface surface(k555, 2, 1, 0x1234);
    SetDisplayFormat(surface.mDisplay, k565);
    MemoryImage source;
    SetPixels(source, 2, row);
    const LockedSurface locked = surface.Locked();
    const SurfaceBltWorker worker(locked, surface.mDisplay, surface.mClamps);
    worker.OpaqueCopy(source, 0, 0, Rect(0, 0, 2, 1));
    worker.RunLengthBlt(source, 0, 0, Rect(0, 0, 2, 1), Color::White, false);
    worker.AdditiveBlt(source, 0, 0, Rect(0, 0, 2, 1), Color::White, true);
    worker.MultiplyBlt(source, 0, 0, Rect(0, 0, 2, 1), Color::White);
    EXPECT_EQ(surface.Row(0), (std::vector<uint32_t>{0x1234, 0x1234}));
}

TEST(SurfaceBltWorker, SourcesWithoutPixelsDrawNothing)
{
    TestSurface surface(k565, 2, 1, 0x1234);
    UnreadableImage source(2, 1);
    const LockedSurface locked = surface.Locked();
    const SurfaceBltWorker worker(locked, surface.mDisplay, surface.mClamps);
    worker.DirectBlt(source, 0, 0, Rect(0, 0, 2, 1));
    worker.OpaqueCopy(source, 0, 0, Rect(0, 0, 2, 1));
    worker.RunLengthBlt(source, 0, 0, Rect(0, 0, 2, 1), Color::White, false);
    worker.AdditiveBlt(source, 0, 0, Rect(0, 0, 2, 1), Color::White, false);
    worker.MultiplyBlt(source, 0, 0, Rect(0, 0, 2, 1), Color::White);
    EXPECT_EQ(surface.Row(0), (std::vector<uint32_t>{0x1234, 0x1234}));
}

TEST(SurfaceBltWorker, DirectPackedFormsNeedTheSurfaceItselfInRGBOrder)
{
    // Blue in the top bits: the packed conversion from 0xAARRGGBB would swap
    // red and blue, so the per-channel form draws it even with the display's
    // RGB order set. Opaque red lands in the low 5 bits at 31/32 of 255.
    const SurfaceFormat bgr565{"bgr565", 16, 0x001F, 0x07E0, 0xF800};
    ScopedRGBOrder order(true);
    TestSurface surface(bgr565, 1, 1, 0);
    MemoryImage source;
    SetPixels(source, 1, {0xFFFF0000});
    const LockedSurface locked = surface.Locked();
    SurfaceBltWorker(locked, surface.mDisplay, surface.mClamps).DirectBlt(source, 0, 0, Rect(0, 0, 1, 1));
    EXPECT_EQ(surface.Get(0, 0), 0x001Eu);
}

TEST(SurfaceBltWorker, NormalPathFollowsVolatilityAlphaTintAndSurfaces)
{
    struct Case
    {
        bool isVolatile, hasAlpha;
        Color color;
        bool sourceHasSurface, destVideoOnly;
        SurfaceBltWorker::NormalPath expected;
    };
    const Color tint(255, 0, 0);
    const Case cases[] = {
        {true, true, Color::White, false, false, SurfaceBltWorker::NORMAL_DIRECT},
        {true, false, Color::White, true, false, SurfaceBltWorker::NORMAL_COPY},
        {true, false, Color::White, false, true, SurfaceBltWorker::NORMAL_COPY},
        {true, true, Color::White, false, true, SurfaceBltWorker::NORMAL_RUN_LENGTH},
        {true, true, tint, false, false, SurfaceBltWorker::NORMAL_RUN_LENGTH},
        {false, false, Color::White, false, false, SurfaceBltWorker::NORMAL_COPY},
        {false, false, tint, false, false, SurfaceBltWorker::NORMAL_RUN_LENGTH},
        {false, true, Color::White, false, false, SurfaceBltWorker::NORMAL_RUN_LENGTH},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        MemoryImage source;
        SetPixels(source, 1, {0xFFFFFFFF});
        source.SetImageMode(false, c.hasAlpha);
        source.SetVolatile(c.isVolatile);
        EXPECT_EQ(SurfaceBltWorker::ChooseNormalPath(source, c.color, c.sourceHasSurface, c.destVideoOnly),
                  c.expected)
            << "case " << i;
    }
}

} // namespace
