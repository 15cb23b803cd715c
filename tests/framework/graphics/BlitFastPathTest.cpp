// The fast paths of the blits against the plain per-pixel rules, over random
// images, colours, alphas, positions and clips: equal bit for bit.
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/PixelBlend.h"
#include "framework/graphics/SmallDivision.h"
#include "framework/graphics/SurfaceBltWorker.h"
#include "framework/graphics/SurfaceNearestStretch.h"
#include "framework/graphics/VectorRows.h"
#include "PixelHelpers.h"
#include "ReferenceBlits.h"
#include "ReferenceStretch.h"
#include "TestSurface.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <sstream>
#include <string>

using namespace Vorn;
using namespace graphicstest;

namespace {

// Where two pixel lists first differ; empty when they are equal.
std::string FirstDifference(const std::vector<uint32_t>& actual, const std::vector<uint32_t>& expected)
{
    if (actual.size() != expected.size())
        return "sizes differ";
    for (size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i])
        {
            std::ostringstream text;
            text << "pixel " << i << ": " << std::hex << actual[i] << " instead of " << expected[i];
            return text.str();
        }
    return "";
}

TEST(BlitFastPath, SmallDivisionIsTruncatingDivisionOverTheDividendsOfThePixelRules)
{
    // Every dividend below 2^17, and the largest ones the bound allows.
    for (uint32_t d = 1; d <= 256; ++d)
    {
        const uint64_t top = 0xFFFFFFFFu / d;
        for (uint64_t n = 0; n <= top; n = n + 1 == (1u << 17) ? top - 300 : n + 1)
            if (SmallDivision::Divide(static_cast<uint32_t>(n), d) != n / d)
                FAIL() << n << " / " << d;
    }
}

TEST(BlitFastPath, ImageAndFillBlendsMatchTheDividingRulesForEveryPairOfAlphas)
{
    reference::Random random(1);
    for (uint32_t da = 0; da < 256; ++da)
        for (uint32_t a = 1; a < 256; ++a)
        {
            const uint32_t d = da << 24 | (random.Pixel() & 0xFFFFFF);
            const uint32_t s = random.Pixel();
            ASSERT_EQ(PixelBlend::Image(d, s, a), reference::Image(d, s, a)) << std::hex << d << " " << s << " " << a;
            ASSERT_EQ(PixelBlend::Fill(d, s, a), reference::Fill(d, s, a)) << std::hex << d << " " << s << " " << a;
        }
}

// Rows of every length with runs of clear, opaque and translucent pixels on
// both sides, so that the wide and narrow steps meet each kind of group and
// the per-pixel rule takes the tail.
TEST(BlitFastPath, ImageRowsMatchThePerPixelRuleOverRunsOfEachAlpha)
{
    reference::Random random(5);
    for (int round = 0; round < 3000; ++round)
    {
        const size_t count = static_cast<size_t>(random.Int(1, 100));
        std::vector<uint32_t> dest = random.Pixels(count);
        const std::vector<uint32_t> src = random.Pixels(count);
        std::vector<uint32_t> expected = dest;
        for (size_t k = 0; k < count; ++k)
            if (const uint32_t a = src[k] >> 24)
                expected[k] = reference::Image(expected[k], src[k], a);
        PixelBlend::ImageRow(dest.data(), src.data(), count);
        ASSERT_EQ(FirstDifference(dest, expected), "") << "round " << round;
    }
}

// A random image: plain pixels, or up to 256 colours held as a palette.
void MakeSource(reference::Random& random, MemoryImage& image, std::vector<uint32_t>& pixels, int width, int height,
                bool palettised)
{
    pixels = random.Pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (palettised)
    {
        const std::vector<uint32_t> colours = random.Pixels(static_cast<size_t>(random.Int(1, 256)));
        for (uint32_t& p : pixels)
            p = colours[static_cast<size_t>(random.Int(0, static_cast<int>(colours.size()) - 1))];
    }
    SetPixels(image, width, pixels);
    if (palettised)
    {
        ASSERT_TRUE(image.Palletize());
    }
}

// A source rectangle that may reach outside the source, and a position that
// may put the blit partly outside the destination.
Rect RandomSourceRect(reference::Random& random, int width, int height)
{
    const int x = random.Int(-3, width - 1), y = random.Int(-3, height - 1);
    return Rect(x, y, random.Int(0, width + 4), random.Int(0, height + 4));
}

TEST(BlitFastPath, MemoryImageBlitsMatchThePerPixelRules)
{
    reference::Random random(2);
    for (int round = 0; round < 600; ++round)
    {
        const int destWidth = random.Int(1, 70), destHeight = random.Int(1, 12);
        const int srcWidth = random.Int(1, 60), srcHeight = random.Int(1, 10);
        const bool translucentDest = random.Int(0, 1) == 1;
        std::vector<uint32_t> destPixels = random.Pixels(static_cast<size_t>(destWidth) * destHeight);
        if (!translucentDest)
            for (uint32_t& p : destPixels)
                p |= 0xFF000000;
        MemoryImage dest, source;
        SetPixels(dest, destWidth, destPixels);
        std::vector<uint32_t> srcPixels;
        const bool palettised = random.Int(0, 3) == 0;
        MakeSource(random, source, srcPixels, srcWidth, srcHeight, palettised);
        const Rect srcRect = RandomSourceRect(random, srcWidth, srcHeight);
        const int x = random.Int(-srcWidth, destWidth), y = random.Int(-srcHeight, destHeight);
        const Color tint = random.Tint();
        const int mode = random.Int(0, 1) == 0 ? DRAWMODE_NORMAL : DRAWMODE_ADDITIVE;

        std::vector<uint32_t> expected = destPixels;
        reference::MemoryBlt(expected, destWidth, destHeight, dest.mHasAlpha || dest.mHasTrans, srcPixels, srcWidth,
                             srcHeight, source.mHasAlpha, x, y, srcRect, tint, mode);
        dest.Blt(source, x, y, srcRect, tint, mode);
        ASSERT_EQ(FirstDifference(Pixels(dest), expected), "") << "round " << round << " mode " << mode << (palettised ? " palettised" : "");
    }
}

TEST(BlitFastPath, RotatedRowsMatchThePerPixelRule)
{
    reference::Random random(4);
    for (int round = 0; round < 3000; ++round)
    {
        const int width = random.Int(2, 40), height = random.Int(2, 40);
        const std::vector<uint32_t> source = random.Pixels(static_cast<size_t>(width) * height);
        // Steps of any angle, and a run of columns that keeps every tap inside.
        const int32_t stepU = random.Int(-65536, 65536), stepV = random.Int(-65536, 65536);
        const int count = random.Int(1, 30);
        const int64_t limitU = int64_t{width - 1} * 65536 - 1, limitV = int64_t{height - 1} * 65536 - 1;
        const auto start = [&](int32_t step, int64_t limit) -> int64_t {
            const int64_t low = std::max<int64_t>(0, -int64_t{step} * (count - 1));
            const int64_t high = std::min(limit, limit - int64_t{step} * (count - 1));
            return low > high ? -1 : low + static_cast<int64_t>(random.Pixel()) % (high - low + 1);
        };
        const int64_t u = start(stepU, limitU), v = start(stepV, limitV);
        if (u < 0 || v < 0)
            continue;
        std::vector<uint32_t> dest = random.Pixels(static_cast<size_t>(count));
        if (random.Int(0, 1) == 0)
            for (uint32_t& p : dest)
                p |= 0xFF000000;
        std::vector<uint32_t> expected = dest;
        for (int k = 0; k < count; ++k)
            expected[static_cast<size_t>(k)] =
                reference::RotatedNormal(source.data(), static_cast<size_t>(width), u + int64_t{k} * stepU,
                                         v + int64_t{k} * stepV, expected[static_cast<size_t>(k)]);
        const size_t done = VectorRows::RotatedNormal(dest.data(), source.data(), static_cast<size_t>(width),
                                                      static_cast<int32_t>(u), static_cast<int32_t>(v), stepU, stepV,
                                                      static_cast<size_t>(count));
        ASSERT_LE(done, static_cast<size_t>(count));
        dest.resize(done);
        expected.resize(done);
        ASSERT_EQ(FirstDifference(dest, expected), "") << "round " << round;
    }
}

// A palettised source takes the pixel-by-pixel path, a plain one the fast
// path: the same pixels drawn at any angle, position and clip come out alike.
TEST(BlitFastPath, RotatedBlitOfPlainPixelsMatchesThePixelByPixelPath)
{
    reference::Random random(5);
    for (int round = 0; round < 300; ++round)
    {
        const int width = random.Int(2, 40), height = random.Int(2, 40);
        std::vector<uint32_t> pixels = random.Pixels(static_cast<size_t>(width) * height);
        const std::vector<uint32_t> colours = random.Pixels(200);
        for (uint32_t& p : pixels)
            p = colours[static_cast<size_t>(random.Int(0, 199))];
        MemoryImage plain, palettised;
        SetPixels(plain, width, pixels);
        SetPixels(palettised, width, pixels);
        ASSERT_TRUE(palettised.Palletize());
        const int destWidth = random.Int(1, 60), destHeight = random.Int(1, 60);
        std::vector<uint32_t> destPixels = random.Pixels(static_cast<size_t>(destWidth) * destHeight);
        if (random.Int(0, 1) == 0)
            for (uint32_t& p : destPixels)
                p |= 0xFF000000;
        MemoryImage a, b;
        SetPixels(a, destWidth, destPixels);
        SetPixels(b, destWidth, destPixels);
        const Rect srcRect(random.Int(0, width - 1), random.Int(0, height - 1), 0, 0);
        const Rect part(srcRect.mX, srcRect.mY, random.Int(1, width - srcRect.mX), random.Int(1, height - srcRect.mY));
        const Rect clip(random.Int(-5, destWidth), random.Int(-5, destHeight), random.Int(0, destWidth + 5),
                        random.Int(0, destHeight + 5));
        const float x = static_cast<float>(random.Int(-400, 4 * destWidth)) / 4;
        const float y = static_cast<float>(random.Int(-400, 4 * destHeight)) / 4;
        const double angle = random.Int(0, 6283) / 1000.0;
        const float cx = static_cast<float>(random.Int(0, 4 * part.mWidth)) / 4;
        const float cy = static_cast<float>(random.Int(0, 4 * part.mHeight)) / 4;
        a.BltRotated(plain, x, y, part, clip, Color::White, DRAWMODE_NORMAL, angle, cx, cy);
        b.BltRotated(palettised, x, y, part, clip, Color::White, DRAWMODE_NORMAL, angle, cx, cy);
        ASSERT_EQ(FirstDifference(Pixels(a), Pixels(b)), "") << "round " << round;
    }
}

// The fractional-position blit walks the source a column per column with
// the shares worked out once; its pixels and its counted changes are those
// of the rotated blit at angle 0 about the corner, in every case.
TEST(BlitFastPath, FractionalBlitMatchesTheRotatedBlitAtAngleZero)
{
    reference::Random random(9);
    for (int round = 0; round < 2000; ++round)
    {
        const int width = random.Int(1, 40), height = random.Int(1, 40);
        std::vector<uint32_t> pixels;
        MemoryImage source;
        MakeSource(random, source, pixels, width, height, random.Int(0, 3) == 0);
        if (!source.IsPalettized() && random.Int(0, 2) == 0)
        {
            for (uint32_t& p : pixels)
                p |= 0xFF000000;
            SetPixels(source, width, pixels);
        }
        const int destWidth = random.Int(1, 60), destHeight = random.Int(1, 60);
        std::vector<uint32_t> destPixels = random.Pixels(static_cast<size_t>(destWidth) * destHeight);
        if (random.Int(0, 1) == 0)
            for (uint32_t& p : destPixels)
                p |= 0xFF000000;
        MemoryImage translated, rotated;
        SetPixels(translated, destWidth, destPixels);
        SetPixels(rotated, destWidth, destPixels);
        const Rect part = random.Int(0, 9) == 0 ? RandomSourceRect(random, width, height) : [&] {
            const int x = random.Int(0, width - 1), y = random.Int(0, height - 1);
            return Rect(x, y, random.Int(1, width - x), random.Int(1, height - y));
        }();
        const Rect clip(random.Int(-5, destWidth), random.Int(-5, destHeight), random.Int(0, destWidth + 5),
                        random.Int(0, destHeight + 5));
        // Whole positions, and fractions both coarse and fine.
        const auto position = [&](int size) {
            const int whole = random.Int(-part.mWidth - 5, size + 5);
            switch (random.Int(0, 2))
            {
            case 0:
                return static_cast<float>(whole);
            case 1:
                return static_cast<float>(whole) + static_cast<float>(random.Int(0, 3)) / 4;
            default:
                return static_cast<float>(whole) + static_cast<float>(random.Int(0, 99999)) / 100000;
            }
        };
        const float x = position(destWidth), y = position(destHeight);
        // Untinted normal draws of plain pixels are done four columns at a
        // time: often chosen.
        const Color tint = random.Int(0, 1) == 0 ? Color::White : random.Tint();
        const int mode = random.Int(0, 2) != 0 ? DRAWMODE_NORMAL : DRAWMODE_ADDITIVE;
        const int translatedChanges = translated.mChangeCount, rotatedChanges = rotated.mChangeCount;
        translated.BltF(source, x, y, part, clip, tint, mode);
        rotated.BltRotated(source, x, y, part, clip, tint, mode, 0.0, 0.0f, 0.0f);
        ASSERT_EQ(FirstDifference(Pixels(translated), Pixels(rotated)), "") << "round " << round;
        ASSERT_EQ(translated.mChangeCount - translatedChanges, rotated.mChangeCount - rotatedChanges)
            << "round " << round;
    }
}

TEST(BlitFastPath, StretchesMatchThePerPixelRules)
{
    reference::Random random(6);
    for (int round = 0; round < 1000; ++round)
    {
        // A palettised source takes the across-first order of the filtered
        // stretch, plain pixels the down-first one.
        const int width = random.Int(1, 40), height = random.Int(1, 40);
        std::vector<uint32_t> pixels;
        MemoryImage source;
        const bool palettised = random.Int(0, 2) == 0;
        MakeSource(random, source, pixels, width, height, palettised);
        const int destWidth = random.Int(1, 90), destHeight = random.Int(1, 90);
        std::vector<uint32_t> destPixels = random.Pixels(static_cast<size_t>(destWidth) * destHeight);
        if (random.Int(0, 1) == 0)
            for (uint32_t& p : destPixels)
                p |= 0xFF000000;
        MemoryImage dest;
        SetPixels(dest, destWidth, destPixels);
        const int srcX = random.Int(0, width - 1), srcY = random.Int(0, height - 1);
        const Rect srcRect(srcX, srcY, random.Int(1, width - srcX), random.Int(1, height - srcY));
        // Shrinking and enlarging each way, often wholly inside the clip.
        const auto size = [&](int source) { return random.Int(0, 1) == 0 ? random.Int(1, source) : random.Int(1, 3 * source); };
        const Rect destRect(random.Int(-20, destWidth), random.Int(-20, destHeight), size(srcRect.mWidth),
                            size(srcRect.mHeight));
        const Rect clip = random.Int(0, 1) == 0
                              ? Rect(0, 0, destWidth, destHeight)
                              : Rect(random.Int(-5, destWidth), random.Int(-5, destHeight), random.Int(0, destWidth + 5),
                                     random.Int(0, destHeight + 5));
        const bool fast = random.Int(0, 1) == 1;
        std::vector<uint32_t> expected = destPixels;
        reference::StretchBlt(expected, destWidth, destHeight, pixels, width, height, destRect, srcRect, clip, fast);
        dest.StretchBlt(source, destRect, srcRect, clip, Color::White, DRAWMODE_NORMAL, fast);
        ASSERT_EQ(FirstDifference(Pixels(dest), expected), "")
            << "round " << round << (fast ? " nearest" : " filtered") << (palettised ? " palettised" : "");
    }
}

// A surface of a random format and size holding random pixels, and a random
// source image, plain or palettised, with its display-format pixels.
struct SurfaceCase
{
    static constexpr SurfaceFormat kBgr888{"bgr888", 32, 0x0000FF, 0x00FF00, 0xFF0000};
    static constexpr SurfaceFormat kBgr565{"bgr565", 16, 0x001F, 0x07E0, 0xF800};

    SurfaceCase(reference::Random& random, int maxHeight, int maxSourceWidth)
        : format(PickFormat(random)), width(random.Int(1, 70)), height(random.Int(1, maxHeight)),
          surface(format, width, height), srcWidth(random.Int(1, maxSourceWidth)), srcHeight(random.Int(1, 10))
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                before.push_back(random.Pixel() & (format.bitCount == 16 ? 0xFFFF : 0xFFFFFFFF));
                surface.Set(x, y, before.back());
            }
        palettised = random.Int(0, 3) == 0;
        MakeSource(random, source, srcPixels, srcWidth, srcHeight, palettised);
        native = source.GetNativeAlphaData(surface.mDisplay);
        indices = source.IsPalettized() ? source.mColorIndices.get() : nullptr;
    }

    static SurfaceFormat PickFormat(reference::Random& random)
    {
        const SurfaceFormat formats[5] = {k888, kBgr888, k565, kBgr565, k555};
        return formats[random.Int(0, 4)];
    }

    std::vector<uint32_t> After() const
    {
        std::vector<uint32_t> pixels;
        for (int row = 0; row < height; ++row)
            for (uint32_t p : surface.Row(row))
                pixels.push_back(p);
        return pixels;
    }

    SurfaceFormat format;
    int width;
    int height;
    TestSurface surface;
    int srcWidth;
    int srcHeight;
    std::vector<uint32_t> before;
    MemoryImage source;
    std::vector<uint32_t> srcPixels;
    bool palettised = false;
    const uint32_t* native = nullptr;
    const uint8_t* indices = nullptr;
};

// The surface blits' rules on display-format pixels n over d.
uint32_t NormalRule(const SurfaceFormat& f, uint32_t d, uint32_t n)
{
    const uint32_t a = n >> 24;
    if (f.bitCount == 32)
        return ((((d & 0xFF00FF) * (256 - a)) >> 8) & 0xFF00FF) + ((((d & 0xFF00) * (256 - a)) >> 8) & 0xFF00) + n;
    const uint32_t packed = f.green == 0x03E0 ? 0x03E07C1F : 0x07E0F81F; // 5-5-5 or 5-6-5
    const uint32_t spread = (d | d << 16) & packed;
    const uint32_t kept = ((spread * ((256 - a) >> 3)) >> 5) & packed;
    return ((kept >> 16 | kept) & 0xFFFF) + n;
}

uint32_t AdditiveRule(const SurfaceFormat& f, uint32_t d, uint32_t n, const Color& tint)
{
    const uint32_t masks[3] = {f.red, f.green, f.blue};
    const int channels[3] = {tint.mRed, tint.mGreen, tint.mBlue};
    uint32_t result = 0;
    for (int i = 0; i < 3; ++i)
    {
        const int shift = std::countr_zero(masks[i]);
        const uint32_t max = masks[i] >> shift;
        const uint32_t dc = (d & masks[i]) >> shift, sc = (n & masks[i]) >> shift;
        const uint32_t scale = static_cast<uint32_t>(channels[i]) * static_cast<uint32_t>(tint.mAlpha) / 255;
        const uint32_t sum = tint == Color::White ? dc + sc : scale * sc / 256 + dc;
        result |= std::min(sum, max) << shift;
    }
    return result;
}

TEST(BlitFastPath, SurfaceAlphaAndAdditiveBlitsMatchThePerPixelRules)
{
    reference::Random random(3);
    for (int round = 0; round < 800; ++round)
    {
        SurfaceCase c(random, 12, 60);
        const Rect srcRect = RandomSourceRect(random, c.srcWidth, c.srcHeight);
        const int x = random.Int(-c.srcWidth, c.width), y = random.Int(-c.srcHeight, c.height);
        const bool additive = random.Int(0, 1) == 1;
        const bool mirror = random.Int(0, 3) == 0;
        const Color tint = additive ? random.Tint() : Color::White;

        std::vector<uint32_t> expected = c.before;
        reference::ForEachBlitPixel(c.width, c.height, c.srcWidth, c.srcHeight, x, y, srcRect, mirror,
                                    [&](int sx, int sy, int dx, int dy) {
                                        const size_t at = static_cast<size_t>(sy * c.srcWidth + sx);
                                        const uint32_t n = c.indices != nullptr ? c.native[c.indices[at]] : c.native[at];
                                        uint32_t& d = expected[static_cast<size_t>(dy * c.width + dx)];
                                        if (additive)
                                        {
                                            if ((n & 0xFFFFFF) != 0)
                                                d = AdditiveRule(c.format, d, n, tint);
                                        }
                                        else if ((n >> 24) == 255)
                                            d = n;
                                        else if ((n >> 24) != 0)
                                            d = NormalRule(c.format, d, n);
                                        if (c.format.bitCount == 16)
                                            d &= 0xFFFF;
                                    });
        {
            const LockedSurface locked = c.surface.Locked();
            const SurfaceBltWorker worker(locked, c.surface.mDisplay, c.surface.mClamps);
            if (additive)
                worker.AdditiveBlt(c.source, x, y, srcRect, tint, mirror);
            else
                worker.RunLengthBlt(c.source, x, y, srcRect, tint, mirror);
        }
        ASSERT_EQ(FirstDifference(c.After(), expected), "")
            << "round " << round << " on " << c.format.name << (additive ? " additive" : " normal")
            << (mirror ? " mirrored" : "") << (c.palettised ? " palettised" : "");
        ASSERT_TRUE(c.surface.GuardsIntact());
    }
}

// The surface's nearest stretch, sample by sample: the source column and
// row stepped in 16.16 from the part of `area` that lands on the surface, and
// the per-pixel rule of its mode and tint.
std::vector<uint32_t> ReferenceNearestStretch(const SurfaceFormat& f, std::vector<uint32_t> pixels, int width,
                                              int height, const uint32_t* native, const uint8_t* indices,
                                              int srcWidth, int srcHeight, const Rect& to, const RectD& area,
                                              const Color& color, int mode, bool mirror)
{
    const Rect inside = to.Intersection(Rect(0, 0, width, height));
    if (inside.mWidth <= 0 || inside.mHeight <= 0)
        return pixels;
    const double kx = area.mWidth / to.mWidth, ky = area.mHeight / to.mHeight;
    const double skippedLeft = mirror ? (to.mX + to.mWidth) - (inside.mX + inside.mWidth) : inside.mX - to.mX;
    const RectD part(area.mX + skippedLeft * kx, area.mY + (inside.mY - to.mY) * ky, inside.mWidth * kx,
                     inside.mHeight * ky);
    const auto fixed = [](double value) { return static_cast<int64_t>(std::trunc(value * 65536.0)); };
    const uint32_t masks[3] = {f.red, f.green, f.blue};
    const uint32_t alpha = static_cast<uint32_t>(std::clamp(color.mAlpha, 0, 255));
    const int channels[3] = {color.mRed, color.mGreen, color.mBlue};
    uint32_t tint[3];
    for (int i = 0; i < 3; ++i)
        tint[i] = static_cast<uint32_t>(std::clamp(channels[i], 0, 255)) * alpha / 255;
    const bool white = color == Color::White;
    const int64_t stepX = fixed(part.mWidth / inside.mWidth), stepY = fixed(part.mHeight / inside.mHeight);
    int64_t y16 = fixed(part.mY);
    for (int row = 0; row < inside.mHeight; ++row, y16 += stepY)
    {
        int64_t x16 = fixed(part.mX);
        for (int i = 0; i < inside.mWidth; ++i, x16 += stepX)
        {
            const size_t at = static_cast<size_t>(std::clamp<int64_t>(y16 >> 16, 0, srcHeight - 1)) *
                                  static_cast<size_t>(srcWidth) +
                              static_cast<size_t>(std::clamp<int64_t>(x16 >> 16, 0, srcWidth - 1));
            const uint32_t s = indices != nullptr ? native[indices[at]] : native[at];
            const int x = mirror ? inside.mX + inside.mWidth - 1 - i : inside.mX + i;
            uint32_t& d = pixels[static_cast<size_t>((inside.mY + row) * width + x)];
            uint32_t result = 0;
            if (mode != DRAWMODE_NORMAL)
            {
                if (s == 0)
                    continue;
                for (int c = 0; c < 3; ++c)
                {
                    const int shift = std::countr_zero(masks[c]);
                    const uint32_t dc = (d & masks[c]) >> shift, sc = (s & masks[c]) >> shift;
                    result |= std::min(white ? dc + sc : sc * tint[c] / 256 + dc, masks[c] >> shift) << shift;
                }
            }
            else if (white)
            {
                const uint32_t a = s >> 24;
                if (a == 0)
                    continue;
                for (const uint32_t m : masks)
                    result += (((d & m) * (256 - a)) >> 8) & m;
                result += s;
            }
            else
            {
                const uint32_t a = (s >> 24) * alpha / 255;
                if (a == 0)
                    continue;
                for (int c = 0; c < 3; ++c)
                    result += (((d & masks[c]) * (256 - a) + (s & masks[c]) * tint[c]) >> 8) & masks[c];
            }
            d = f.bitCount == 16 ? result & 0xFFFF : result;
        }
    }
    return pixels;
}

TEST(BlitFastPath, SurfaceNearestStretchMatchesThePerPixelRules)
{
    reference::Random random(8);
    for (int round = 0; round < 600; ++round)
    {
        SurfaceCase c(random, 20, 40);
        const Rect to(random.Int(-10, c.width), random.Int(-5, c.height), random.Int(1, 90), random.Int(1, 25));
        const RectD area(random.Int(0, 4 * c.srcWidth) / 4.0, random.Int(0, 4 * c.srcHeight) / 4.0,
                         random.Int(1, 8 * c.srcWidth) / 4.0, random.Int(1, 8 * c.srcHeight) / 4.0);
        const Color tint = random.Tint();
        const int mode = random.Int(0, 1) == 0 ? DRAWMODE_NORMAL : DRAWMODE_ADDITIVE;
        const bool mirror = random.Int(0, 2) == 0;

        const std::vector<uint32_t> expected =
            ReferenceNearestStretch(c.format, c.before, c.width, c.height, c.native, c.indices, c.srcWidth, c.srcHeight,
                                    to, area, tint, mode, mirror);
        {
            const LockedSurface locked = c.surface.Locked();
            SurfaceNearestStretch::Draw(locked, c.surface.mDisplay, c.surface.mClamps, c.source, to, area, tint, mode,
                                        mirror);
        }
        ASSERT_EQ(FirstDifference(c.After(), expected), "")
            << "round " << round << " on " << c.format.name << " mode " << mode << (mirror ? " mirrored" : "")
            << (c.palettised ? " palettised" : "");
        ASSERT_TRUE(c.surface.GuardsIntact());
    }
}

} // namespace
