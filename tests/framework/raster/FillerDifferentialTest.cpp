// Every filler against its reference (the fill stage as it was before its
// fast paths, per-pixel formulas with their divisions): random triangles,
// textures, tints and vertex colours inside random clip boxes of targets
// holding opaque, translucent and transparent pixels give the same pixels,
// bit for bit, in every format.
#include "reference/ReferenceFillTriangle.h"

#include "framework/raster/FixedVertex.h"
#include "framework/raster/RasterPixelFormat.h"
#include "framework/raster/RasterTexture.h"
#include "framework/raster/TintColor.h"
#include "framework/raster/TriangleFillerTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace {

using Vorn::kFillBlended;
using Vorn::kFillFiltered;
using Vorn::kFillTextured;
using Vorn::kFillTinted;
using Vorn::kFillVertexColored;

// The order is the table's own: each format owns a block of 32 entries, one per combination of the
// five fill flags. Index 57 is 32 + 25, so it means the second format here with flags 25.
// Reordering this list would compare fillers of different formats.
constexpr int kFormats[4] = {Vorn::kPixelFormat8888, Vorn::kPixelFormat888, Vorn::kPixelFormat565,
                             Vorn::kPixelFormat555};

// The reference filler of a table index, chosen as the table chooses.
template <std::size_t Index>
constexpr Vorn::TriangleFiller ReferenceFillerAt()
{
    constexpr int format = kFormats[Index / 32];
    constexpr unsigned flags = Index % 32;
    // Without a texture the blended and filtered bits select nothing. Flat fills share one
    // function in all four blocks, while vertex-coloured ones keep only their colour and tint
    // bits, so indices 4, 5, 12 and 13 share one reference.
    if constexpr ((flags & kFillTextured) == 0) {
        if constexpr ((flags & kFillVertexColored) == 0)
            return &Vorn::reference::FillTriangleFlat;
        else
            return &Vorn::reference::FillTriangle<format, flags & (kFillVertexColored | kFillTinted)>;
    } else if constexpr (!Vorn::reference::IsSixteenBitFormat(format) &&
                         (flags & (kFillTinted | kFillVertexColored | kFillBlended)) == 0) {
        // A plain texture copy has one reference for both 32-bit formats: index 48, the 888 block
        // with only the texture bit, resolves to the 8888 filler with flags 16.
        return &Vorn::reference::FillTriangle<Vorn::kPixelFormat8888, flags>;
    } else {
        return &Vorn::reference::FillTriangle<format, flags>;
    }
}

template <std::size_t... Index>
constexpr std::array<Vorn::TriangleFiller, Vorn::kTriangleFillerCount> ReferenceTable(std::index_sequence<Index...>)
{
    // Format and flags are template arguments, so each index has to be a compile-time constant;
    // expanding the pack gives one entry per index, in table order.
    return {ReferenceFillerAt<Index>()...};
}

class Random
{
public:
    explicit Random(unsigned seed) : m_engine(seed) {}
    // Gives 0 to n - 1; n must not be zero, because it is the divisor.
    std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(m_engine() % n); }
    std::uint32_t Word() { return static_cast<std::uint32_t>(m_engine()); }
    // Alphas weighted to the edges of the blend rules: none, barely, any,
    // nearly opaque, opaque.
    std::uint32_t Alpha()
    {
        switch (Below(5)) {
        case 0: return 0;
        case 1: return Below(12);
        case 2: return Below(256);
        case 3: return 236 + Below(20);
        default: return 255;
        }
    }
    std::int32_t Fixed(std::int32_t low, std::int32_t high)
    {
        // A 16.16 value from low up to, but not including, high. Fixed(3, 5) runs from 196608 to
        // 327679. High must exceed low, or Below would divide by zero.
        return low * 65536 + static_cast<std::int32_t>(Below(static_cast<std::uint32_t>(high - low) * 65536));
    }

private:
    std::mt19937 m_engine;
};

TEST(FillerDifferential, RandomTrianglesGiveTheReferencePixels)
{
    Vorn::FillTriangleTable();
    static constexpr auto reference = ReferenceTable(std::make_index_sequence<Vorn::kTriangleFillerCount>());
    // One generator serves all indices and rounds, so adding or removing a single draw changes
    // every case after it.
    Random random(16);
    for (int index = 0; index < Vorn::kTriangleFillerCount; ++index) {
        const int format = kFormats[index / 32];
        const int bytes = Vorn::PixelFormatBytes(format);
        for (int round = 0; round < 60; ++round) {
            const int width = 8 + static_cast<int>(random.Below(40)), height = 8 + static_cast<int>(random.Below(30));
            // Rows get 0, 4 or 8 bytes of padding, so a filler that steps by width instead of
            // pitch goes wrong.
            const int pitch = width * bytes + static_cast<int>(random.Below(3)) * 4;
            // Rounds up to whole words, since a 16-bit row may end in half a word: pitch 18 and
            // height 9 make 162 bytes, held in 41 words.
            std::vector<std::uint32_t> target(static_cast<std::size_t>(pitch * height + 3) / 4);
            // Mostly opaque destinations, as the game's, with translucent ones among them.
            const bool opaqueTarget = random.Below(2) == 0;
            for (std::uint32_t& word : target)
                word = (random.Word() & 0xFFFFFFu) | ((opaqueTarget ? 255u : random.Alpha()) << 24);

            const std::uint32_t textureWidth = 1 + random.Below(20), textureHeight = 1 + random.Below(20);
            std::vector<std::uint32_t> texels(textureWidth * textureHeight);
            for (std::uint32_t& texel : texels)
                texel = (random.Word() & 0xFFFFFFu) | (random.Alpha() << 24);
            const Vorn::RasterTexture texture{texels.data(), textureWidth, textureWidth * textureHeight};
            const Vorn::TintColor tint = random.Below(3) == 0
                                             ? Vorn::TintColor{}
                                             : Vorn::TintColor{static_cast<int>(random.Alpha()),
                                                               static_cast<int>(random.Below(256)),
                                                               static_cast<int>(random.Below(256)),
                                                               static_cast<int>(random.Below(256))};

            // A clip box inside the target; the triangle's corners lie in it.
            const int left = static_cast<int>(random.Below(static_cast<std::uint32_t>(width / 2)));
            const int top = static_cast<int>(random.Below(static_cast<std::uint32_t>(height / 2)));
            // Right lies between left + 1 and width - 1. With width 8 and left 3 it is 4 to 7, so
            // the box is never empty and stays on the target.
            const int right = left + 1 + static_cast<int>(random.Below(static_cast<std::uint32_t>(width - 1 - left)));
            const int bottom = top + 1 + static_cast<int>(random.Below(static_cast<std::uint32_t>(height - 1 - top)));
            Vorn::FixedVertex triangle[3];
            for (Vorn::FixedVertex& vertex : triangle) {
                vertex.x = random.Fixed(left, right);
                vertex.y = random.Fixed(top, bottom);
                // Texel coordinates run up to two texels past either side of the texture, which
                // brings the handling of out-of-range coordinates into the comparison.
                vertex.u = random.Fixed(-2, static_cast<std::int32_t>(textureWidth) + 2);
                vertex.v = random.Fixed(-2, static_cast<std::int32_t>(textureHeight) + 2);
                // An 8.16 channel with a random fraction, so that rounding and interpolation are
                // compared on more than whole values.
                vertex.a = static_cast<std::int32_t>(random.Alpha() << 16 | random.Below(0x10000));
                vertex.r = static_cast<std::int32_t>(random.Below(256) << 16 | random.Below(0x10000));
                vertex.g = static_cast<std::int32_t>(random.Below(256) << 16 | random.Below(0x10000));
                vertex.b = static_cast<std::int32_t>(random.Below(256) << 16 | random.Below(0x10000));
            }

            // Copied before either filler runs, because blending reads the destination and both
            // must start from the same pixels.
            std::vector<std::uint32_t> expected = target;
            reference[static_cast<std::size_t>(index)](triangle, expected.data(), pitch, texture, tint);
            Vorn::TriangleFillerTable[index](triangle, target.data(), pitch, texture, tint);
            // Compares the whole buffer, row padding included, so a stray write there fails too.
            // The first mismatch ends the test.
            ASSERT_EQ(0, std::memcmp(target.data(), expected.data(), target.size() * 4))
                << "filler " << index << " round " << round;
        }
    }
}

} // namespace
