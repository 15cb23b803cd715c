#include "framework/raster/FixedPoint.h"
#include "framework/raster/TexelFetch.h"

#include "RasterTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

using namespace rastertest;
using namespace Vorn;

namespace {

std::uint32_t Coord(double texels)
{
    return static_cast<std::uint32_t>(Fixed(texels));
}

// A 4x4 texture of opaque black with a few marked texels.
class MarkedTexture
{
public:
    MarkedTexture() : m_texels(16, 0xFF000000) {}
    void Set(int column, int row, std::uint32_t texel) { m_texels[static_cast<std::size_t>(row * 4 + column)] = texel; }
    RasterTexture Record() const { return {m_texels.data(), 4, 16}; }

private:
    std::vector<std::uint32_t> m_texels;
};

} // namespace

TEST(TexelFetchTest, FixedFloorIsTheTrueFloor)
{
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const struct {
        std::int32_t value;
        std::int32_t floor;
    } cases[] = {
        {0x18000, 0x10000},  {0x10000, 0x10000},   {0, 0},         {-0x4000, -0x10000},
        {-0x8000, -0x10000}, {-0x10000, -0x10000}, {-0x18000, -0x20000}, {kMin, kMin},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fixed_floor_texel(c.value), c.floor) << c.value;
}

TEST(TexelFetchTest, NearestTexelIsBoundedByTheFlatIndexOnly)
{
    MarkedTexture texture;
    texture.Set(1, 1, 0x11223344);
    texture.Set(1, 0, 0x55667788);
    EXPECT_EQ(FetchTexel(texture.Record(), Coord(1.99), Coord(1.0)), 0x11223344u);
    // Column 5 of row 0 is texel 1 of row 1.
    EXPECT_EQ(FetchTexel(texture.Record(), Coord(5.5), Coord(0.5)), 0x11223344u);
    // One unit below 0 is column 65535, far past the texel count.
    EXPECT_EQ(FetchTexel(texture.Record(), 0xFFFFFFFFu, Coord(0.5)), 0u);
    EXPECT_EQ(FetchTexel(texture.Record(), Coord(1.5), Coord(4.0)), 0u);
}

TEST(TexelFetchTest, FilterWeightsByAlphaAndPremultiplies)
{
    const UniformTexture white(0xFFFFFFFF);
    EXPECT_EQ(Hex(FilterTexel(white.Record(), Coord(1.5), Coord(1.5))), Hex(0xFEFDFDFD)) << "texel centre";
    EXPECT_EQ(Hex(FilterTexel(white.Record(), Coord(2.0), Coord(2.0))), Hex(0xFCFBFBFB)) << "between four texels";

    const UniformTexture halfWhite(0x80FFFFFF);
    EXPECT_EQ(Hex(FilterTexel(halfWhite.Record(), Coord(1.5), Coord(1.5))), Hex(0x7F7E7E7E));

    const UniformTexture transparent(0x00FFFFFF);
    EXPECT_EQ(FilterTexel(transparent.Record(), Coord(2.0), Coord(2.0)), 0u);
}

TEST(TexelFetchTest, FilterAtTheTextureEdges)
{
    // The first row and column sampled at their centres take no texel from
    // outside the texture.
    MarkedTexture texture;
    texture.Set(0, 0, 0xFFFFFFFF);
    EXPECT_EQ(Hex(FilterTexel(texture.Record(), Coord(0.5), Coord(0.5))), Hex(0xFEFDFDFD));

    // At the top-left corner only texel (0, 0) lies inside, with a quarter weight.
    EXPECT_EQ(Hex(FilterTexel(texture.Record(), 0, 0)), Hex(0x3F3E3E3E));

    // Left of the first column the block runs on from the end of the row above:
    // 1/4 of texel (3, 0) and 3/4 of texel (0, 1).
    MarkedTexture runOn;
    runOn.Set(3, 0, 0xFFFF0000);
    runOn.Set(0, 1, 0xFF0000FF);
    EXPECT_EQ(Hex(FilterTexel(runOn.Record(), Coord(0.25), Coord(1.5))), Hex(0xFE3E00BE));

    // On the bottom edge the lower half lies outside and the alpha halves.
    const UniformTexture white(0xFFFFFFFF);
    EXPECT_EQ(FilterTexel(white.Record(), Coord(1.5), Coord(4.0)) >> 24, 127u);
}
