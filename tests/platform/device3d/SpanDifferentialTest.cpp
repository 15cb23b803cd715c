// The 3D device's span work against its reference (the shader and blender
// as they were before their fast paths): random textures of every size,
// addressing and filter, every colour and alpha source, random and opaque
// white diffuse runs, every target layout and blend, equal bit for bit.
#include "device3d/reference/ReferenceSpanBlender.h"
#include "device3d/reference/ReferenceSpanShader.h"

#include "platform/device3d/Device3DStates.h"
#include "platform/device3d/SpanBlender.h"
#include "platform/device3d/SpanShader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

using platform::SpanBlender;
using platform::SpanShader;
using platform::reference::ReferenceSpanBlender;
using platform::reference::ReferenceSpanShader;

// Every draw advances the one engine, so a fixed seed makes the whole test repeatable and the
// order of the calls is part of its data: adding, dropping or moving a draw changes all the rounds
// after it.
class Random
{
public:
    explicit Random(unsigned seed) : m_engine(seed) {}
    // The remainder lies in 0 to n - 1, so n must not be zero. The slight favour it gives small
    // results does not matter here, as the tests need variety rather than an even spread.
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>(m_engine() % n); }
    uint32_t Word() { return static_cast<uint32_t>(m_engine()); }
    // Both ends are included, unlike in Below, and low must not exceed high. The standard leaves
    // the distribution's method open, so another library may draw other values from the same seed.
    int64_t Between(int64_t low, int64_t high)
    {
        return std::uniform_int_distribution<int64_t>(low, high)(m_engine);
    }

private:
    std::mt19937_64 m_engine;
};

// A diffuse channel run: mostly constant (opaque white above all, as the
// game draws), else any value stepping anywhere, out of range included.
void DiffuseRun(Random& random, int64_t& start, int64_t& step)
{
    // The channels are 16.16 fixed point, with the level in the bits from 16 up. Two cases of the
    // four give white, so a run has all four channels white about once in sixteen.
    switch (random.Below(4))
    {
    case 0:
    case 1:
        // This gives 0xFF8000 or 0xFF0000, with and without the rounding half. Both shift down to
        // level 255, so a test for white has to accept either.
        start = (255 << 16) + 0x8000 - random.Below(2) * 0x8000;
        step = 0;
        break;
    case 2:
        start = (static_cast<int64_t>(random.Below(256)) << 16) + 0x8000;
        step = 0;
        break;
    default:
        // The start lies up to 20 levels below 0 or 25 above 255, and a step of up to 4 levels can
        // move a channel 1020 levels over 256 pixels. Such a run may leave the range part way, so
        // shader and reference must agree on the pixels where it crosses too.
        start = random.Between(-20 * 65536, 280 * 65536);
        step = random.Between(-4 * 65536, 4 * 65536);
        break;
    }
}

TEST(SpanDifferential, ShaderGivesTheReferenceColours)
{
    // Powers of two stand beside sizes that are not, since wrapping by a mask works only for the
    // former. The draws below use Below(10), which must follow the number of entries.
    const int sizes[] = {1, 2, 3, 5, 7, 8, 16, 31, 64, 256};
    // The index drawn for a source picks from this array and is also cast straight to the
    // reference's enum. The order here must therefore match the reference's numeric values, or the
    // two shaders would be given different sources.
    const SpanShader::Source sources[] = {SpanShader::Source::Diffuse, SpanShader::Source::Texture,
                                          SpanShader::Source::Modulate};
    Random random(16);
    for (int round = 0; round < 4000; ++round)
    {
        const int width = sizes[random.Below(10)], height = sizes[random.Below(10)];
        std::vector<uint32_t> texels(static_cast<size_t>(width) * height);
        for (uint32_t& texel : texels)
            texel = random.Word();
        SpanShader::Sampler sampler;
        // One round in eight has no texels while the sizes stay set, so both shaders must give the
        // same colours for a null texture whatever the sources are.
        sampler.texels = random.Below(8) == 0 ? nullptr : texels.data();
        sampler.width = width;
        sampler.height = height;
        sampler.clampU = random.Below(2) == 0;
        sampler.clampV = random.Below(2) == 0;
        sampler.linear = random.Below(2) == 0;
        // The reference has its own types, so the settings are copied across by position. Both
        // samplers point at the same texels, which neither shader owns.
        ReferenceSpanShader::Sampler referenceSampler{sampler.texels, sampler.width, sampler.height, sampler.clampU,
                                                      sampler.clampV, sampler.linear};
        const uint32_t colour = random.Below(3), alpha = random.Below(3);

        // Texture positions far outside the texture on either side too.
        const int64_t reach = random.Below(2) == 0 ? 4 : 1 << 20;
        SpanShader::Attributes at, step;
        // The wide reach goes 2^20 texture widths either way. At width 256 that is 2^20 * 2^8 *
        // 2^16 = 2^44, far beyond 32 bits, so a shader that narrowed the position before wrapping
        // or clamping it would differ here.
        at.u = random.Between(-reach * width * 65536, reach * width * 65536);
        at.v = random.Between(-reach * height * 65536, reach * height * 65536);
        step.u = random.Between(-3 * 65536, 3 * 65536);
        // At least a third of the rounds stay on one texture row, and the others move up to three
        // texels up or down a pixel. Both kinds are needed, because a constant row can be handled
        // with less work.
        step.v = random.Below(3) == 0 ? 0 : random.Between(-3 * 65536, 3 * 65536);
        DiffuseRun(random, at.a, step.a);
        DiffuseRun(random, at.r, step.r);
        DiffuseRun(random, at.g, step.g);
        DiffuseRun(random, at.b, step.b);
        // These lists are filled by position as u, v, a, r, g, b and must follow the member order
        // of the reference's struct. A swap between two int64_t members would still compile.
        const ReferenceSpanShader::Attributes referenceAt{at.u, at.v, at.a, at.r, at.g, at.b};
        const ReferenceSpanShader::Attributes referenceStep{step.u, step.v, step.a, step.r, step.g, step.b};

        // A run has 1 to 256 pixels. Empty runs are not tried.
        const int count = 1 + static_cast<int>(random.Below(256));
        std::vector<uint32_t> expected(static_cast<size_t>(count)), actual(static_cast<size_t>(count));
        ReferenceSpanShader(referenceSampler, static_cast<ReferenceSpanShader::Source>(colour),
                            static_cast<ReferenceSpanShader::Source>(alpha))
            .shade(referenceAt, referenceStep, count, expected.data());
        SpanShader(sampler, sources[colour], sources[alpha]).shade(at, step, count, actual.data());
        // The whole runs are compared, and the assertion ends the test at the first round that
        // differs. With the fixed seed, the round number is enough to find the same input again.
        ASSERT_EQ(actual, expected) << "round " << round;
    }
}

// Runs that step one texel a pixel along a texture row, as unscaled
// pictures are drawn: where the shader hands out its texels in place they
// are the reference's colours, and it does so for every such run inside the
// texture whose colour and alpha are the texels' own.
TEST(SpanDifferential, TexelsInPlaceAreTheReferenceColours)
{
    // The expectation further down uses the bare indexes: 1 is the texture alone and 2 the texture
    // modulated by the diffuse colour.
    const SpanShader::Source sources[] = {SpanShader::Source::Diffuse, SpanShader::Source::Texture,
                                          SpanShader::Source::Modulate};
    Random random(46);
    int inPlace = 0;
    for (int round = 0; round < 4000; ++round)
    {
        const int width = 1 + static_cast<int>(random.Below(300)), height = 1 + static_cast<int>(random.Below(40));
        std::vector<uint32_t> texels(static_cast<size_t>(width) * height);
        for (uint32_t& texel : texels)
            texel = random.Word();
        // The last value turns bilinear filtering on in a quarter of the rounds, where texels must
        // not be handed out in place. The draws inside the braces are made from left to right, so
        // the sequence is fixed.
        SpanShader::Sampler sampler{texels.data(), width, height, random.Below(2) == 0, random.Below(2) == 0,
                                    random.Below(4) == 0};
        const ReferenceSpanShader::Sampler referenceSampler{sampler.texels, width, height, sampler.clampU,
                                                            sampler.clampV, sampler.linear};
        const uint32_t colour = random.Below(3), alpha = random.Below(3);
        SpanShader::Attributes at, step;
        // Mostly inside the texture, some runs crossing an edge.
        const bool within = random.Below(4) != 0;
        // The upper bound is the last position that still belongs to the last texel: for width 10
        // it is 655359, which shifts down to 9. The other runs may start up to eight texels
        // outside on either side.
        at.u = within ? random.Between(0, width * int64_t{65536} - 1)
                      : random.Between(-8 * 65536, (width + 8) * int64_t{65536});
        at.v = within ? random.Between(0, height * int64_t{65536} - 1)
                      : random.Between(-2 * 65536, (height + 2) * int64_t{65536});
        // The narrow range tries steps one unit away from a whole texel, which must be refused
        // although a short run might touch the same texels. It can also draw 65536 itself, so the
        // expectation tests the step and not how it was drawn.
        step.u = random.Below(8) == 0 ? random.Between(65535, 65537) : 65536;
        step.v = random.Below(8) == 0 ? random.Between(-1, 1) : 0;
        DiffuseRun(random, at.a, step.a);
        DiffuseRun(random, at.r, step.r);
        DiffuseRun(random, at.g, step.g);
        DiffuseRun(random, at.b, step.b);
        // A run that starts inside also ends inside. With width 10 and a start in texel 7,
        // Below(3) gives 0 to 2, so the run has 1 to 3 pixels and ends at texel 9 at the latest.
        // The start is at most width - 1, so the divisor is at least 1. The other runs may be up
        // to 16 pixels longer than the texture is wide.
        const int count =
            1 + static_cast<int>(within ? random.Below(static_cast<uint32_t>(width - (at.u >> 16)))
                                        : random.Below(static_cast<uint32_t>(width) + 16));

        std::vector<uint32_t> expected(static_cast<size_t>(count));
        ReferenceSpanShader(referenceSampler, static_cast<ReferenceSpanShader::Source>(colour),
                            static_cast<ReferenceSpanShader::Source>(alpha))
            .shade({at.u, at.v, at.a, at.r, at.g, at.b}, {step.u, step.v, step.a, step.r, step.g, step.b}, count,
                   expected.data());
        // The shader is kept in a variable, unlike in the other tests, so that it and the texels
        // both outlive the pointer read below.
        const SpanShader shader(sampler, sources[colour], sources[alpha]);
        const uint32_t* const found = shader.texels_as_is(at, step, count);

        // White means constant and at level 255 or more in all four channels, a start above the
        // range included. All four count even where only one source modulates: with modulated
        // colour and the texture's alpha, a half diffuse alpha still rules the run out.
        const bool white = step.a == 0 && step.r == 0 && step.g == 0 && step.b == 0 && (at.a >> 16) >= 255 &&
                           (at.r >> 16) >= 255 && (at.g >> 16) >= 255 && (at.b >> 16) >= 255;
        // The whole run must lie within the row. A run that crosses an edge is not expected in
        // place even if wrapping or clamping would give it valid colours, since its texels do not
        // lie one after another in memory.
        const bool inside = at.u >= 0 && (at.u >> 16) + count <= width && at.v >= 0 && (at.v >> 16) < height;
        const bool expectInPlace = !sampler.linear && step.u == 65536 && step.v == 0 && inside &&
                                   (colour == 1 || (colour == 2 && white)) && (alpha == 1 || (alpha == 2 && white));
        // The check works both ways: texels handed out for an unfit run fail it, and so does a
        // null for a run that qualifies, which would otherwise only cost speed unnoticed.
        ASSERT_EQ(found != nullptr, expectInPlace) << "round " << round;
        if (found == nullptr)
            continue;
        ++inPlace;
        ASSERT_EQ(std::vector<uint32_t>(found, found + count), expected) << "round " << round;
    }
    // This guards against a test that hardly ever reaches the comparison above. The odds of the
    // draws make roughly 250 of the 4000 rounds qualify from the runs inside alone, not far above
    // the limit, so changing those odds or the seed can fail this line with the shader unchanged.
    EXPECT_GT(inPlace, 200);
}

// Bilinear runs one texel a pixel along a row, as unscaled pictures at
// fractional positions are drawn: every fraction, rows and columns crossing
// each edge of small and odd-sized textures, clamped and wrapped, every
// colour and alpha source, and runs long and short around the four-pixel
// groups.
TEST(SpanDifferential, LinearRunsOneTexelAPixelGiveTheReferenceColours)
{
    const SpanShader::Source sources[] = {SpanShader::Source::Diffuse, SpanShader::Source::Texture,
                                          SpanShader::Source::Modulate};
    Random random(47);
    for (int round = 0; round < 4000; ++round)
    {
        // The inner draw picks the range first: about half the textures are 1 to 9 texels wide, so
        // that a group of four pixels can cross an edge or wrap more than once, and the rest go up
        // to 300.
        const int width = 1 + static_cast<int>(random.Below(random.Below(2) == 0 ? 9 : 300));
        const int height = 1 + static_cast<int>(random.Below(random.Below(2) == 0 ? 3 : 40));
        std::vector<uint32_t> texels(static_cast<size_t>(width) * height);
        for (uint32_t& texel : texels)
            texel = random.Word();
        const SpanShader::Sampler sampler{texels.data(), width, height, random.Below(2) == 0, random.Below(2) == 0,
                                          true};
        const ReferenceSpanShader::Sampler referenceSampler{sampler.texels, width, height, sampler.clampU,
                                                            sampler.clampV, true};
        const uint32_t colour = random.Below(3), alpha = random.Below(3);
        SpanShader::Attributes at, step;
        // Starts reach one texture size and 12 texels beyond either edge. For width 4 that is
        // texel -16 to 20, so a run can begin outside and enter, begin inside and leave, or never
        // touch the texture.
        at.u = random.Between(-(width + 12) * int64_t{65536}, (2 * width + 12) * int64_t{65536});
        at.v = random.Between(-(height + 2) * int64_t{65536}, (2 * height + 2) * int64_t{65536});
        // Fractions of exactly zero and a half too.
        if (random.Below(4) == 0)
            at.u = (at.u & ~int64_t{0xFFFF}) + random.Below(2) * 0x8000;
        // Clearing the low 16 bits rounds down for negative positions too: -1.25 becomes -2, and
        // then stays or moves to -1.5. A fraction of zero gives the neighbouring texel no weight
        // and a half weighs both alike, which random fractions would almost never hit.
        if (random.Below(4) == 0)
            at.v = (at.v & ~int64_t{0xFFFF}) + random.Below(2) * 0x8000;
        step.u = 65536;
        step.v = 0;
        DiffuseRun(random, at.a, step.a);
        DiffuseRun(random, at.r, step.r);
        DiffuseRun(random, at.g, step.g);
        DiffuseRun(random, at.b, step.b);
        // A run has 1 to width + 24 pixels, so every remainder after groups of four comes up, and
        // even a texture one texel wide gets runs of up to 25.
        const int count = 1 + static_cast<int>(random.Below(static_cast<uint32_t>(width) + 24));

        std::vector<uint32_t> expected(static_cast<size_t>(count)), actual(static_cast<size_t>(count));
        ReferenceSpanShader(referenceSampler, static_cast<ReferenceSpanShader::Source>(colour),
                            static_cast<ReferenceSpanShader::Source>(alpha))
            .shade({at.u, at.v, at.a, at.r, at.g, at.b}, {step.u, step.v, step.a, step.r, step.g, step.b}, count,
                   expected.data());
        SpanShader(sampler, sources[colour], sources[alpha]).shade(at, step, count, actual.data());
        ASSERT_EQ(actual, expected) << "round " << round;
    }
}

TEST(SpanDifferential, BlenderGivesTheReferencePixels)
{
    using platform::PixelFormat;
    // The list holds layouts of four, three and two bytes. The second and third have no pixel code
    // of their own in the reference, which reaches them through the channel masks.
    const PixelFormat targets[] = {PixelFormat::x8r8g8b8(), PixelFormat::x8b8g8r8(), PixelFormat::r8g8b8(),
                                   PixelFormat::r5g6b5(), PixelFormat::x1r5g5b5()};
    // The first five pairs each have an operation of their own in the reference. The last falls to
    // its general factors, so that path is compared as well.
    const uint32_t pairs[][2] = {
        {platform::D3DBLEND_SRCALPHA, platform::D3DBLEND_INVSRCALPHA}, {platform::D3DBLEND_SRCALPHA, platform::D3DBLEND_ONE},
        {platform::D3DBLEND_ONE, platform::D3DBLEND_ONE}, {platform::D3DBLEND_ZERO, platform::D3DBLEND_SRCCOLOR},
        {platform::D3DBLEND_ONE, platform::D3DBLEND_ZERO}, {platform::D3DBLEND_DESTCOLOR, platform::D3DBLEND_INVSRCCOLOR},
    };
    Random random(16);
    for (const PixelFormat& target : targets)
        for (const auto& pair : pairs)
            for (const bool enabled : {true, false})
            {
                // Each pair is also tried with blending off, where the factors must be ignored and
                // the source simply replaces the pixel.
                const SpanBlender blender(target, enabled, pair[0], pair[1]);
                const ReferenceSpanBlender reference(target, enabled, pair[0], pair[1]);
                for (int round = 0; round < 50; ++round)
                {
                    const int count = 1 + static_cast<int>(random.Below(256));
                    std::vector<uint32_t> colours(static_cast<size_t>(count));
                    // Some runs wholly clear or wholly opaque but for a few,
                    // as sprite edges and middles are.
                    const uint32_t style = random.Below(4);
                    // Styles 0 and 1 force about 15 pixels in 16 to alpha 0 or 255, giving long
                    // even stretches broken by a few others. Styles 2 and 3 force about a quarter,
                    // each to either end by chance. The colour bits stay random even at alpha 0,
                    // since a factor of one still adds them.
                    for (uint32_t& colour : colours)
                    {
                        colour = random.Word();
                        // Fully transparent and opaque sources among them.
                        if (style < 2 ? random.Below(16) != 0 : random.Below(4) == 0)
                            colour = (colour & 0xFFFFFF) | (style < 2 ? style : random.Below(2)) * 0xFF000000u;
                    }
                    // The buffer has room for the widest pixel and four bytes more, and all of it
                    // is compared. Ten pixels of a 16-bit target use 20 of the 44 bytes, so a
                    // write past the end of the run shows up as a difference.
                    std::vector<uint8_t> expected(static_cast<size_t>(count) * 4 + 4);
                    for (uint8_t& byte : expected)
                        byte = static_cast<uint8_t>(random.Word());
                    // The copy is taken before either blend, so both start from the same random
                    // pixels, unused bits included.
                    std::vector<uint8_t> actual = expected;
                    reference.blend(colours.data(), count, expected.data());
                    blender.blend(colours.data(), count, actual.data());
                    ASSERT_EQ(actual, expected) << "format bits " << target.bit_count << " blend " << pair[0] << ","
                                                << pair[1] << " round " << round;
                }
            }
}

// Source alpha over the game's targets, every alpha against every source
// channel value and every destination level of each channel.
TEST(SpanDifferential, AlphaBlendIsExactForEveryInput)
{
    using platform::PixelFormat;
    for (const PixelFormat& target : {PixelFormat::x8r8g8b8(), PixelFormat::r5g6b5(), PixelFormat::x1r5g5b5()})
    {
        const SpanBlender blender(target, true, platform::D3DBLEND_SRCALPHA, platform::D3DBLEND_INVSRCALPHA);
        const ReferenceSpanBlender reference(target, true, platform::D3DBLEND_SRCALPHA, platform::D3DBLEND_INVSRCALPHA);
        const int bytes = target.bit_count == 32 ? 4 : 2;
        // Six-bit green has 64 levels, the most of any channel in the 16-bit layouts. The five-bit
        // channels run through their 32 levels twice in the same span.
        const int levels = bytes == 4 ? 256 : 64;
        std::vector<uint32_t> colours(static_cast<size_t>(levels));
        std::vector<uint8_t> under(static_cast<size_t>(levels * bytes));
        for (int level = 0; level < levels; ++level)
        {
            const uint32_t k = static_cast<uint32_t>(level);
            // At level 40, R5G6B5 gets red 8, green 40 and blue 8, while X1R5G5B5 gets red 8,
            // green 8 and blue 20. The shifted blue still meets all its 32 levels, each twice.
            const uint32_t pixel = bytes == 4 ? k * 0x010101u
                                              : target.green_mask == 0x07E0 ? (k & 31) << 11 | k << 5 | (k & 31)
                                                                            : (k & 31) << 10 | (k & 31) << 5 | (k >> 1);
            // Only the low bytes of the word are wanted, which lie first on a little-endian
            // machine. The two-byte layouts rely on that.
            std::memcpy(&under[static_cast<size_t>(level * bytes)], &pixel, static_cast<size_t>(bytes));
        }
        // As value runs from 0 to 255, so does each channel in its own order: 255 - value
        // backwards, and value * 7 in steps of an odd number, which repeats nothing modulo 256. At
        // value 10 the channels are 10, 245 and 70.
        for (uint32_t alpha = 0; alpha < 256; ++alpha)
            for (uint32_t value = 0; value < 256; ++value)
            {
                // The channels differ, so that none stands in for another.
                const uint32_t colour = alpha << 24 | value << 16 | (255 - value) << 8 | ((value * 7) & 0xFF);
                // One colour fills the whole run, so a single call sets it against every level in
                // under. That row is copied for each colour and never blended into itself.
                std::fill(colours.begin(), colours.end(), colour);
                std::vector<uint8_t> expected = under, actual = under;
                reference.blend(colours.data(), levels, expected.data());
                blender.blend(colours.data(), levels, actual.data());
                ASSERT_EQ(actual, expected) << "bits " << target.bit_count << " alpha " << alpha << " value " << value;
            }
    }
}

// The darkness layer's multiply over X8R8G8B8: every source channel value
// against every channel value under it, the unused byte set under them.
TEST(SpanDifferential, MultiplyIsExactForEveryInput)
{
    const platform::PixelFormat target = platform::PixelFormat::x8r8g8b8();
    const SpanBlender blender(target, true, platform::D3DBLEND_ZERO, platform::D3DBLEND_SRCCOLOR);
    const ReferenceSpanBlender reference(target, true, platform::D3DBLEND_ZERO, platform::D3DBLEND_SRCCOLOR);
    std::vector<uint8_t> under(256 * 4);
    for (uint32_t level = 0; level < 256; ++level)
    {
        // The top byte holds 0xA5 because the reference writes zero there. Were it zero
        // beforehand, a blender that left the old byte in place would go unnoticed.
        const uint32_t pixel = 0xA5000000u | level << 16 | (255 - level) << 8 | ((level * 7) & 0xFF);
        std::memcpy(&under[level * 4], &pixel, 4);
    }
    std::vector<uint32_t> colours(256);
    for (uint32_t value = 0; value < 256; ++value)
    {
        // The alpha changes with the value although this blend does not use it, so a fast path
        // that mixed it in would differ. The factor 5 is odd, so green too takes all 256 values.
        const uint32_t colour = (value * 3 & 0xFF) << 24 | value << 16 | ((value * 5) & 0xFF) << 8 | (255 - value);
        std::fill(colours.begin(), colours.end(), colour);
        std::vector<uint8_t> expected = under, actual = under;
        reference.blend(colours.data(), 256, expected.data());
        blender.blend(colours.data(), 256, actual.data());
        ASSERT_EQ(actual, expected) << "value " << value;
    }
}

} // namespace
