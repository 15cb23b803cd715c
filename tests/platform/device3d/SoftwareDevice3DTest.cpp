/*
 * Checks the software device pixel by pixel: blending, coverage rules, culling, texture sampling,
 * stage operations, lines, the viewport and failure codes. The Device3D fixture opens a scene on a
 * black 16 × 12 target before each test; a test then sets states, draws with pre-transformed
 * vertices and compares memory with colours worked out by hand. Render and stage states persist
 * between draws, so the order of calls within a test matters. Many tests add 0x010101 per draw
 * with one-one blending, which turns a pixel's value into a count of how often it was drawn.
 * Creation of devices and textures is checked separately, without the fixture.
 */
#include "Device3DTestTarget.h"

#include "platform/device3d/TexturePalette.h"

#include <array>
#include <string>

namespace {

using namespace platform;

class Device3D : public ::testing::Test
{
protected:
    Device3DTestTarget t{16, 12};

    void SetUp() override
    {
        ASSERT_EQ(t.device->begin_scene(), DD_OK);
        ASSERT_EQ(t.device->clear(D3DCLEAR_TARGET, 0xFF000000, 1, 0), DD_OK);
        // As the game's scene begin: alpha from texture and diffuse alike.
        ASSERT_EQ(t.device->set_texture_stage_state(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE), DD_OK);
    }

    // A texture of ARGB texels, bound to stage 0.
    std::shared_ptr<Texture3D> bind(int w, int h, const std::vector<uint32_t>& texels)
    {
        auto texture = t.texture(w, h, PixelFormat::a8r8g8b8());
        fill_texture(*texture, texels);
        // Several tests drop the returned pointer and rely on the device to keep the bound texture
        // alive.
        EXPECT_EQ(t.device->set_texture(0, texture), DD_OK);
        return texture;
    }

    // How many pixels of the target hold `colour`.
    int count(uint32_t colour) const
    {
        // Compares colours as at() widens them, so the argument needs 0xFF in its top byte.
        int n = 0;
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x)
                n += t.at(x, y) == colour;
        return n;
    }
};

TEST_F(Device3D, BlendsMixSourceAndDestinationByTheirFactors)
{
    struct Case
    {
        const char* name;
        bool enabled;
        uint32_t source, dest;
        uint32_t under, colour, expected;
    };
    // With no texture bound, the quad's own colour and alpha are the source. In "normal", alpha
    // 0x80 is about one half, so red is (0xC0 + 0x20) / 2 = 0x70. In "multiply", green is 0xFF ×
    // 0x80 / 0xFF = 0x80. In "destination colour", source × destination plus destination × (1 -
    // source) gives the destination back unchanged.
    const Case cases[] = {
        {"normal", true, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0xFF204060, 0x80C08040, 0xFF706050},
        {"normal, transparent", true, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0xFF204060, 0x00FFFFFF, 0xFF204060},
        {"additive", true, D3DBLEND_SRCALPHA, D3DBLEND_ONE, 0xFF204060, 0x80C08040, 0xFF808080},
        {"additive saturates", true, D3DBLEND_SRCALPHA, D3DBLEND_ONE, 0xFFF0F0F0, 0xFF808080, 0xFFFFFFFF},
        {"one-one", true, D3DBLEND_ONE, D3DBLEND_ONE, 0xFF204060, 0x10C08040, 0xFFE0C0A0},
        {"multiply", true, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, 0xFF80FF40, 0x00808000, 0xFF408000},
        {"off copies", false, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0xFF204060, 0x00C08040, 0xFFC08040},
        {"one-zero copies", true, D3DBLEND_ONE, D3DBLEND_ZERO, 0xFF204060, 0x00C08040, 0xFFC08040},
        {"destination colour", true, D3DBLEND_DESTCOLOR, D3DBLEND_INVSRCCOLOR, 0xFF80FF00, 0xFF808080,
         0xFF80FF00},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Blending is off for the lower colour, so nothing left by the previous case can mix into
        // it.
        t.states(D3DBLEND_ONE, D3DBLEND_ZERO, false);
        ASSERT_EQ(t.quad(-0.5f, -0.5f, 4, 4, c.under), DD_OK);
        t.states(c.source, c.dest, c.enabled);
        ASSERT_EQ(t.quad(-0.5f, -0.5f, 4, 4, c.colour), DD_OK);
        EXPECT_EQ(t.at(1, 1), c.expected);
    }
}

TEST_F(Device3D, SixteenBitTargetsPackAndWidenTheirChannels)
{
    struct Case
    {
        PixelFormat format;
        uint32_t half; // 0x80 in every channel: the top bit of each
    };
    for (const auto& [format, half] : {Case{PixelFormat::r5g6b5(), 0x8410}, Case{PixelFormat::x1r5g5b5(), 0x4210}})
    {
        Device3DTestTarget target(4, 4, format);
        // Clearing works before begin_scene(); drawing does not.
        ASSERT_EQ(target.device->clear(D3DCLEAR_TARGET, 0xFFFFFFFF, 1, 0), DD_OK);
        // White sets exactly the bits of the three masks, so the unused top bit of x1r5g5b5 stays
        // zero.
        EXPECT_EQ(target.raw(0, 0), format.red_mask | format.green_mask | format.blue_mask);
        ASSERT_EQ(target.device->begin_scene(), DD_OK);
        // Multiplying white by 0x80 leaves 0x80 in each channel, which packs to the top bit alone.
        target.states(D3DBLEND_ZERO, D3DBLEND_SRCCOLOR);
        ASSERT_EQ(target.quad(-0.5f, -0.5f, 4, 4, 0xFF808080), DD_OK);
        EXPECT_EQ(target.raw(2, 2), half);
        // Blue is 10000 in five bits; repeating its high bits gives 10000100, which is 0x84.
        EXPECT_EQ(target.at(2, 2) & 0xFF, 0x84u) << "read back widened by repeating the high bits";
    }
}

TEST_F(Device3D, TrianglesCoverPixelCentresByTheTopLeftRule)
{
    // Adding makes a pixel on the quad's diagonal show 0x020202 if both triangles of the strip
    // draw it.
    t.states(D3DBLEND_ONE, D3DBLEND_ONE);
    // Edges on pixel centres: left and top edges draw, right and bottom do not.
    ASSERT_EQ(t.quad(1, 1, 3, 2, 0xFF010101), DD_OK);
    // x runs from 1 to 4 and y from 1 to 3 with the far edges left out: 3 × 2 = 6 pixels.
    EXPECT_EQ(count(0xFF010101), 6);
    EXPECT_EQ(t.at(1, 1), 0xFF010101u);
    EXPECT_EQ(t.at(3, 2), 0xFF010101u);
    EXPECT_EQ(t.at(4, 1), 0xFF000000u);
    EXPECT_EQ(t.at(1, 3), 0xFF000000u);
    // Half-pixel edges: (5.5, 5.5)-(7.5, 6.5) holds the centres 6..7 × 6.
    ASSERT_EQ(t.quad(5.5f, 5.5f, 2, 1, 0xFF010101), DD_OK);
    // The six pixels of the first quad and two new ones.
    EXPECT_EQ(count(0xFF010101), 8);
    EXPECT_EQ(t.at(6, 6), 0xFF010101u);
    EXPECT_EQ(t.at(7, 6), 0xFF010101u);
}

TEST_F(Device3D, SharedEdgesOfAFanDrawEveryPixelOnce)
{
    t.states(D3DBLEND_ONE, D3DBLEND_ONE);
    // A fan of uneven triangles around (7.3, 5.9); adding 1 per triangle
    // shows any pixel drawn twice (2) and, inside the hull, any gap (0).
    const std::array<std::array<float, 2>, 7> rim = {
        {{0.2f, 0.7f}, {9.9f, -0.4f}, {15.7f, 4.1f}, {13.1f, 11.6f}, {5.6f, 11.9f}, {0.4f, 8.2f}, {0.2f, 0.7f}}};
    std::vector<ScreenVertex> fan = {{7.3f, 5.9f, 0, 1, 0xFF010101, 0, 0, 0}};
    for (const auto& p : rim)
        fan.push_back({p[0], p[1], 0, 1, 0xFF010101, 0, 0, 0});
    ASSERT_EQ(t.device->draw_primitive(D3DPT_TRIANGLEFAN, D3DFVF_TLVERTEX, fan.data(),
                                       static_cast<uint32_t>(fan.size()), 0),
              DD_OK);
    EXPECT_EQ(count(0xFF020202), 0);
    // This block lies well inside the hull, where each pixel must belong to exactly one triangle.
    // Pixels near the rim may be uncovered and are only checked for double drawing.
    for (int y = 2; y < 10; ++y)
        for (int x = 2; x < 12; ++x)
            EXPECT_EQ(t.at(x, y), 0xFF010101u) << x << "," << y;
}

TEST_F(Device3D, ListsStripsAndFansDrawTheSameQuad)
{
    t.states(D3DBLEND_ONE, D3DBLEND_ONE);
    const ScreenVertex a{1.5f, 1.5f, 0, 1, 0xFF010101, 0, 0, 0}, b{1.5f, 4.5f, 0, 1, 0xFF010101, 0, 0, 0},
        c{5.5f, 1.5f, 0, 1, 0xFF010101, 0, 0, 0}, d{5.5f, 4.5f, 0, 1, 0xFF010101, 0, 0, 0};
    // The list splits the quad along b-c and the fan along a-d, so the result must not depend on
    // which diagonal is shared.
    const ScreenVertex list[6] = {a, b, c, c, b, d}, fan[4] = {a, b, d, c};
    ASSERT_EQ(t.device->draw_primitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX, list, 7 - 1, 0), DD_OK);
    ASSERT_EQ(t.device->draw_primitive(D3DPT_TRIANGLEFAN, D3DFVF_TLVERTEX, fan, 4, 0), DD_OK);
    ASSERT_EQ(t.quad(1.5f, 1.5f, 4, 3, 0xFF010101), DD_OK);
    // The edges from 1.5 to 5.5 and from 1.5 to 4.5 enclose 4 × 3 = 12 centres. Three draws of 1
    // leave 3 on each, and the next check shows that nothing spilled outside.
    EXPECT_EQ(count(0xFF030303), 12);
    EXPECT_EQ(count(0xFF000000), 16 * 12 - 12);
}

TEST_F(Device3D, CullingFollowsScreenWinding)
{
    // The game's quads run counter-clockwise on the screen; the default
    // culling removes them.
    ASSERT_EQ(t.quad(-0.5f, -0.5f, 4, 4, 0xFFFFFFFF), DD_OK);
    EXPECT_EQ(t.at(1, 1), 0xFF000000u);
    // D3DCULL_CW names the winding that is removed, so the counter-clockwise quads now appear.
    ASSERT_EQ(t.device->set_render_state(D3DRENDERSTATE_CULLMODE, D3DCULL_CW), DD_OK);
    ASSERT_EQ(t.quad(-0.5f, -0.5f, 4, 4, 0xFFFFFFFF), DD_OK);
    EXPECT_EQ(t.at(1, 1), 0xFFFFFFFFu);
    // From the top corner to the lower right, then to the lower left: clockwise with y pointing
    // down. Pixel (9, 3) lies inside it and would turn red if it were drawn.
    const ScreenVertex clockwise[3] = {{8, 0, 0, 1, 0xFFFF0000, 0, 0, 0},
                                       {12, 4, 0, 1, 0xFFFF0000, 0, 0, 0},
                                       {8, 4, 0, 1, 0xFFFF0000, 0, 0, 0}};
    ASSERT_EQ(t.device->draw_primitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX, clockwise, 3, 0), DD_OK);
    EXPECT_EQ(t.at(9, 3), 0xFF000000u);
}

TEST_F(Device3D, PointSamplingMapsTexelsOneToOne)
{
    std::vector<uint32_t> texels(8 * 8);
    // The factor gives each texel its own colour, so a swapped or shifted row or column shows. The
    // largest product, 63 × 0x030507 = 0xBE3CB9, stays below the alpha byte.
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x030507);
    bind(8, 8, texels);
    t.states(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    // Starting at 2.5 and 1.5 makes pixels 3 to 10 and 2 to 9 the covered ones, hence the offsets
    // of 3 and 2 below.
    ASSERT_EQ(t.quad(2.5f, 1.5f, 8, 8, 0xFFFFFFFF), DD_OK);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(t.at(x + 3, y + 2), texels[y * 8 + x]) << x << "," << y;
}

TEST_F(Device3D, LinearFilteringBlendsNeighbouringTexelsAndClampsAtTheEdge)
{
    bind(2, 1, {0xFF000000, 0xFFFFFFFF});
    t.states(D3DBLEND_ONE, D3DBLEND_ZERO, false);
    // Both filters are set, so the result does not hang on whether the device counts this draw as
    // enlarging or shrinking.
    for (uint32_t state : {D3DTSS_MAGFILTER, D3DTSS_MINFILTER})
        ASSERT_EQ(t.device->set_texture_stage_state(0, state, D3DTFG_LINEAR), DD_OK);
    // With wrapping, the outer pixels would mix in the texel from the opposite end, and pixel 0
    // would not be pure black.
    ASSERT_EQ(t.device->set_texture_stage_state(0, D3DTSS_ADDRESS, D3DTADDRESS_CLAMP), DD_OK);
    // 8 pixels over 2 texels: texel centres fall between pixels 1|2 and 5|6;
    // weights are 8-bit (a quarter of the way gives 255 × 64 / 256).
    ASSERT_EQ(t.quad(-0.5f, -0.5f, 8, 1, 0xFFFFFFFF), DD_OK);
    // Pixel 2 has its centre at 2.5 / 8 of the quad, or 0.625 texels, which is 0.125 past the
    // first texel's centre. That is a weight of 32, and 255 × 32 / 256 = 31.9 is cut to 0x1F.
    // Pixels 0, 1, 6 and 7 lie outside the two texel centres and take the edge texel.
    const uint32_t expected[8] = {0x00, 0x00, 0x1F, 0x5F, 0x9F, 0xDF, 0xFF, 0xFF};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(t.at(x, 0) & 0xFF, expected[x]) << x;
}

TEST_F(Device3D, AddressingClampsOrRepeatsBeyondTheTexture)
{
    bind(2, 1, {0xFFFF0000, 0xFF0000FF});
    t.states(D3DBLEND_ONE, D3DBLEND_ZERO, false);
    // u runs 0..2 over 4 pixels.
    ASSERT_EQ(t.quad(-0.5f, -0.5f, 4, 1, 0xFFFFFFFF, 0, 0, 2, 1), DD_OK);
    const uint32_t wrapped[4] = {0xFFFF0000, 0xFF0000FF, 0xFFFF0000, 0xFF0000FF};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(t.at(x, 0), wrapped[x]) << "wrap " << x;
    // Only the u direction is changed. Now u = 1.25 and 1.75 stay on the last texel instead of
    // starting again at the first.
    ASSERT_EQ(t.device->set_texture_stage_state(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP), DD_OK);
    // Drawn one row lower, on pixels the wrapped quad has not touched.
    ASSERT_EQ(t.quad(-0.5f, 0.5f, 4, 1, 0xFFFFFFFF, 0, 0, 2, 1), DD_OK);
    const uint32_t clamped[4] = {0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(t.at(x, 1), clamped[x]) << "clamp " << x;
}

TEST_F(Device3D, StageOperationsSelectTextureDiffuseOrTheirProduct)
{
    struct Case
    {
        const char* name;
        uint32_t colourOp, alphaOp;
        uint32_t expected;
    };
    // Texel 0x80FF8040 under diffuse 0x8040FF80, blended normally over black.
    const Case cases[] = {
        {"modulate both", D3DTOP_MODULATE, D3DTOP_MODULATE, 0xFF102008},
        {"texture colour, diffuse alpha", D3DTOP_SELECTARG1, D3DTOP_SELECTARG2, 0xFF804020},
        {"diffuse colour, texture alpha", D3DTOP_SELECTARG2, D3DTOP_SELECTARG1, 0xFF208040},
        {"stage disabled", D3DTOP_DISABLE, D3DTOP_SELECTARG1, 0xFF208040},
    };
    bind(1, 1, {0x80FF8040});
    t.states(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The quads blend with what lies below, so each case needs a fresh black target.
        ASSERT_EQ(t.device->clear(D3DCLEAR_TARGET, 0xFF000000, 1, 0), DD_OK);
        ASSERT_EQ(t.device->set_texture_stage_state(0, D3DTSS_COLOROP, c.colourOp), DD_OK);
        ASSERT_EQ(t.device->set_texture_stage_state(0, D3DTSS_ALPHAOP, c.alphaOp), DD_OK);
        ASSERT_EQ(t.quad(-0.5f, -0.5f, 2, 2, 0x8040FF80), DD_OK);
        EXPECT_EQ(t.at(0, 0), c.expected);
    }
    // Untextured draws take the diffuse colour and alpha.
    ASSERT_EQ(t.device->set_texture(0, nullptr), DD_OK);
    // Modulating is set again on purpose: without a texture the product must come out as the
    // diffuse colour, not as black.
    ASSERT_EQ(t.device->set_texture_stage_state(0, D3DTSS_COLOROP, D3DTOP_MODULATE), DD_OK);
    ASSERT_EQ(t.device->set_texture_stage_state(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE), DD_OK);
    ASSERT_EQ(t.device->clear(D3DCLEAR_TARGET, 0xFF000000, 1, 0), DD_OK);
    ASSERT_EQ(t.quad(-0.5f, -0.5f, 2, 2, 0x8040FF80), DD_OK);
    EXPECT_EQ(t.at(0, 0), 0xFF208040u);
}

TEST_F(Device3D, DiffuseColoursAreInterpolatedAcrossTheTriangle)
{
    t.states(D3DBLEND_ONE, D3DBLEND_ZERO, false);
    // Left and right edges lie half a pixel outside the row, so the 16 pixel centres divide the
    // gradient evenly.
    const ScreenVertex strip[4] = {{-0.5f, -0.5f, 0, 1, 0xFF000000, 0, 0, 0},
                                   {-0.5f, 0.5f, 0, 1, 0xFF000000, 0, 0, 0},
                                   {15.5f, -0.5f, 0, 1, 0xFFFF0000, 0, 0, 0},
                                   {15.5f, 0.5f, 0, 1, 0xFFFF0000, 0, 0, 0}};
    ASSERT_EQ(t.device->draw_primitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, strip, 4, 0), DD_OK);
    // Pixel x lies (x + 0.5) / 16 of the way: 255 × 0.5 / 16 ≈ 8, then +16 each.
    EXPECT_EQ(t.at(0, 0), 0xFF080000u);
    // 255 × 7.5 / 16 = 119.5 becomes 120, or 0x78: the channel is rounded, not cut off.
    EXPECT_EQ(t.at(7, 0), 0xFF780000u);
    EXPECT_EQ(t.at(15, 0), 0xFFF70000u);
}

TEST_F(Device3D, TextureFormatsAreSampledAsArgb)
{
    struct Case
    {
        const char* name;
        PixelFormat format;
        uint32_t texel;
        uint32_t argb;
    };
    // Narrow channels widen by repeating their high bits: the nibbles of 0x8F42 double to 88, FF,
    // 44, 22, and in 0x8410 five-bit red 10000 becomes 0x84 while six-bit green 100000 becomes
    // 0x82. R5G6B5 has no alpha and reads as opaque.
    const Case cases[] = {
        {"A8R8G8B8", PixelFormat::a8r8g8b8(), 0x80C08040, 0x80C08040},
        {"A4R4G4B4", PixelFormat::a4r4g4b4(), 0x8F42, 0x88FF4422},
        {"R5G6B5", PixelFormat::r5g6b5(), 0xF81F, 0xFFFF00FF},
        {"R5G6B5 middle", PixelFormat::r5g6b5(), 0x8410, 0xFF848284},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto texture = t.texture(1, 1, c.format);
        // fill_texture() copies sizeof(Texel) bytes per texel, so the vector's element type has to
        // follow the format's bit count.
        if (c.format.bit_count == 32)
            fill_texture(*texture, std::vector<uint32_t>{c.texel});
        else
            fill_texture(*texture, std::vector<uint16_t>{static_cast<uint16_t>(c.texel)});
        EXPECT_EQ(texture->texels()[0], c.argb);
    }
}

TEST_F(Device3D, PaletteTexturesTakeColourAndAlphaFromTheirPalette)
{
    std::array<uint32_t, 256> entries{};
    // Palette entries hold red in the lowest byte, the reverse of ARGB, so this one must read back
    // as 0x80102040.
    entries[3] = 0x80402010; // red 0x10, green 0x20, blue 0x40, alpha 0x80
    std::shared_ptr<TexturePalette> palette;
    ASSERT_EQ(t.device->create_palette(DDPCAPS_8BIT | DDPCAPS_ALLOW256 | DDPCAPS_ALPHA, entries.data(), palette),
              DD_OK);
    auto texture = t.texture(2, 1, PixelFormat::palette8());
    // Each texel is an index; the first selects entry 3.
    fill_texture(*texture, std::vector<uint8_t>{3, 0});
    EXPECT_EQ(texture->texels()[0], 0xFF000000u) << "no palette yet";
    ASSERT_EQ(texture->set_palette(palette), DD_OK);
    EXPECT_EQ(texture->texels()[0], 0x80102040u);
    entries[3] = 0xFF0000FF;
    // The texture is not filled or given its palette again: texels() must pick up the new entries
    // by itself.
    palette->set_entries(entries.data());
    EXPECT_EQ(texture->texels()[0], 0xFFFF0000u) << "palette changes reach the texture";

    std::shared_ptr<TexturePalette> opaque;
    ASSERT_EQ(t.device->create_palette(DDPCAPS_8BIT, entries.data(), opaque), DD_OK);
    // Entry 0 has alpha 0, but a palette created without DDPCAPS_ALPHA reports its colours as
    // opaque.
    EXPECT_EQ(opaque->argb(0), 0xFF000000u);
    EXPECT_EQ(t.texture(1, 1, PixelFormat::a8r8g8b8())->set_palette(opaque), DDERR_INVALIDPIXELFORMAT);
}

TEST_F(Device3D, LineStripsLeaveOutTheLastEndOfEachSegment)
{
    t.states(D3DBLEND_ONE, D3DBLEND_ONE);
    // The game's line: the end point is drawn by an extra half-pixel segment.
    const ScreenVertex strip[3] = {{1, 1, 0, 1, 0xFF010101, 0, 0, 0},
                                   {5, 1, 0, 1, 0xFF010101, 0, 0, 0},
                                   {5.5f, 1.5f, 0, 1, 0xFF010101, 0, 0, 0}};
    ASSERT_EQ(t.device->draw_primitive(D3DPT_LINESTRIP, D3DFVF_TLVERTEX, strip, 3, 0), DD_OK);
    for (int x = 1; x <= 5; ++x)
        EXPECT_EQ(t.at(x, 1), 0xFF010101u) << x;
    EXPECT_EQ(count(0xFF010101), 5);

    const ScreenVertex steep[2] = {{10, 9, 0, 1, 0xFF020202, 0, 0, 0}, {12, 3, 0, 1, 0xFF020202, 0, 0, 0}};
    ASSERT_EQ(t.device->draw_primitive(D3DPT_LINESTRIP, D3DFVF_TLVERTEX, steep, 2, 0), DD_OK);
    // The line covers more rows than columns, so it draws one pixel per row: 9, 8, 7, 6, 5 and 4,
    // with the end in row 3 left out.
    EXPECT_EQ(count(0xFF020202), 6) << "rows 9 down to 4";
    EXPECT_EQ(t.at(10, 9), 0xFF020202u);
    EXPECT_EQ(t.at(12, 3), 0xFF000000u);
}

TEST_F(Device3D, ViewportLimitsDrawingAndClearing)
{
    ASSERT_EQ(t.device->set_viewport({2, 3, 4, 5, 0, 1}), DD_OK);
    ASSERT_EQ(t.device->clear(D3DCLEAR_TARGET, 0xFF0000FF, 1, 0), DD_OK);
    // The viewport starts at (2, 3) and is 4 × 5, so columns 2 to 5 and rows 3 to 7 are cleared:
    // 20 pixels.
    EXPECT_EQ(count(0xFF0000FF), 20);
    t.states(D3DBLEND_ONE, D3DBLEND_ZERO, false);
    // A quad far bigger than the target, reaching past every side.
    ASSERT_EQ(t.quad(-1.0e6f, -3.0e7f, 2.0e7f, 5.0e7f, 0xFFFFFFFF), DD_OK);
    EXPECT_EQ(count(0xFFFFFFFF), 20);
    EXPECT_EQ(t.at(2, 3), 0xFFFFFFFFu);
    EXPECT_EQ(t.at(5, 7), 0xFFFFFFFFu);
    EXPECT_EQ(t.at(6, 7), 0xFF000000u);
    // The padding after each row is never written.
    for (int y = 0; y < t.height; ++y)
        EXPECT_EQ(t.memory[static_cast<size_t>(y) * t.pitch + t.width * 4], 0xAB);
    // 10 + 7 reaches column 17 of a target 16 wide, so the viewport is refused rather than
    // trimmed.
    EXPECT_EQ(t.device->set_viewport({10, 0, 7, 1, 0, 1}), DDERR_INVALIDPARAMS);
}

TEST_F(Device3D, DegenerateAndNonFiniteVerticesDrawNothing)
{
    t.states(D3DBLEND_ONE, D3DBLEND_ZERO, false);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The first triangle has its corners on one line and so no area; the second contains a NaN and
    // an infinity. Such shapes are skipped and the call still succeeds.
    const ScreenVertex bad[6] = {{1, 1, 0, 1, 0xFFFFFFFF, 0, 0, 0}, {9, 9, 0, 1, 0xFFFFFFFF, 0, 0, 0},
                                 {5, 5, 0, 1, 0xFFFFFFFF, 0, 0, 0}, {nan, 1, 0, 1, 0xFFFFFFFF, 0, 0, 0},
                                 {9, inf, 0, 1, 0xFFFFFFFF, 0, 0, 0}, {1, 9, 0, 1, 0xFFFFFFFF, 0, 0, 0}};
    ASSERT_EQ(t.device->draw_primitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX, bad, 6, 0), DD_OK);
    // Starting at the fourth vertex, both segments of the strip touch the infinite vertex.
    ASSERT_EQ(t.device->draw_primitive(D3DPT_LINESTRIP, D3DFVF_TLVERTEX, bad + 3, 3, 0), DD_OK);
    EXPECT_EQ(count(0xFFFFFFFF), 0);
}

TEST_F(Device3D, MisuseIsAnsweredWithFailureCodes)
{
    const ScreenVertex v[3] = {};
    // SetUp() has already opened the scene.
    EXPECT_EQ(t.device->begin_scene(), D3DERR_SCENE_IN_SCENE);
    EXPECT_EQ(t.device->draw_primitive(D3DPT_TRIANGLELIST, 0x142, v, 3, 0), D3DERR_INVALIDVERTEXTYPE);
    EXPECT_EQ(t.device->draw_primitive(D3DPT_POINTLIST, D3DFVF_TLVERTEX, v, 3, 0), D3DERR_INVALIDPRIMITIVETYPE);
    EXPECT_EQ(t.device->draw_primitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX, nullptr, 3, 0), DDERR_INVALIDPARAMS);
    EXPECT_EQ(t.device->set_render_state(D3DRENDERSTATE_SRCBLEND, 0), D3DERR_UNSUPPORTEDFACTORVALUE);
    EXPECT_EQ(t.device->set_render_state(D3DRENDERSTATE_FOGENABLE, 1), D3DERR_CONFLICTINGRENDERSTATE);
    EXPECT_EQ(t.device->set_render_state(D3DRENDERSTATE_ZENABLE, 0), DD_OK);
    EXPECT_EQ(t.device->set_render_state(200, 0), DDERR_UNSUPPORTED);
    EXPECT_EQ(t.device->set_texture_stage_state(0, D3DTSS_COLOROP, 7), D3DERR_UNSUPPORTEDCOLOROPERATION);
    EXPECT_EQ(t.device->set_texture_stage_state(0, D3DTSS_MAGFILTER, 3), D3DERR_UNSUPPORTEDTEXTUREFILTER);
    EXPECT_EQ(t.device->set_texture_stage_state(1, D3DTSS_COLOROP, D3DTOP_DISABLE), DDERR_INVALIDPARAMS);
    EXPECT_EQ(t.device->clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1, 0), DDERR_INVALIDPARAMS);
    // Texture times texture is not a combination the stage makes.
    ASSERT_EQ(t.device->set_texture_stage_state(0, D3DTSS_COLORARG2, D3DTA_TEXTURE), DD_OK);
    EXPECT_EQ(t.device->draw_primitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX, v, 3, 0), D3DERR_UNSUPPORTEDCOLORARG);

    auto texture = t.texture(4, 4, PixelFormat::a8r8g8b8());
    SurfaceDescription locked;
    ASSERT_EQ(texture->lock(DDLOCK_WAIT, locked), DD_OK);
    // The refused second lock leaves the first in place, which is why a single unlock() succeeds
    // below and the next one fails.
    EXPECT_EQ(texture->lock(DDLOCK_WAIT, locked), DDERR_SURFACEBUSY);
    ASSERT_EQ(t.device->set_texture(0, texture), DD_OK);
    EXPECT_EQ(t.device->draw_primitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX, v, 3, 0), D3DERR_TEXTURE_LOCKED);
    ASSERT_EQ(texture->unlock(), DD_OK);
    EXPECT_EQ(texture->unlock(), DDERR_NOTLOCKED);

    ASSERT_EQ(t.device->end_scene(), DD_OK);
    EXPECT_EQ(t.device->end_scene(), D3DERR_SCENE_NOT_IN_SCENE);
    EXPECT_EQ(t.device->draw_primitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX, v, 3, 0), D3DERR_SCENE_NOT_IN_SCENE);

    // The forced code is returned until DD_OK is set for the same call. The forced failure opens
    // no scene, or the last begin_scene() would report one already open.
    t.device->fail(SoftwareDevice3D::Call::BeginScene, DDERR_SURFACELOST);
    EXPECT_EQ(t.device->begin_scene(), DDERR_SURFACELOST);
    t.device->fail(SoftwareDevice3D::Call::BeginScene, DD_OK);
    EXPECT_EQ(t.device->begin_scene(), DD_OK);
}

TEST(Device3DCreation, TargetsAndTexturesAreChecked)
{
    std::vector<uint8_t> memory(64 * 64 * 4);
    std::unique_ptr<SoftwareDevice3D> device;
    struct TargetCase
    {
        RenderTarget target;
        ResultCode expected;
    };
    // A row of 64 pixels needs 256 bytes at four per pixel and 192 at three; a pitch of 255 is one
    // byte short. Formats with alpha or a palette are refused as targets even though the memory is
    // large enough.
    const TargetCase targets[] = {
        {{memory.data(), 64, 64, 256, PixelFormat::x8r8g8b8()}, DD_OK},
        {{memory.data(), 64, 64, 192, PixelFormat::r8g8b8()}, DD_OK},
        {{nullptr, 64, 64, 256, PixelFormat::x8r8g8b8()}, DDERR_INVALIDPARAMS},
        {{memory.data(), 64, 0, 256, PixelFormat::x8r8g8b8()}, DDERR_INVALIDPARAMS},
        {{memory.data(), 64, 64, 255, PixelFormat::x8r8g8b8()}, DDERR_INVALIDPARAMS},
        {{memory.data(), 64, 64, 256, PixelFormat::a8r8g8b8()}, DDERR_INVALIDPIXELFORMAT},
        {{memory.data(), 64, 64, 64, PixelFormat::palette8()}, DDERR_INVALIDPIXELFORMAT},
    };
    for (const TargetCase& c : targets)
        EXPECT_EQ(SoftwareDevice3D::create(c.target, Device3DCaps::software(), device), c.expected)
            << c.target.pitch;

    // Tighter limits than the software defaults, so that each texture rule can be broken on its
    // own.
    Device3DCaps caps = Device3DCaps::software();
    caps.max_texture_width = 256;
    caps.max_texture_aspect_ratio = 4;
    caps.texture_formats = {PixelFormat::a4r4g4b4()};
    ASSERT_EQ(SoftwareDevice3D::create(targets[0].target, caps, device), DD_OK);
    struct TextureCase
    {
        int width, height;
        PixelFormat format;
        uint32_t caps;
        ResultCode expected;
    };
    // 256 × 64 has exactly the permitted ratio of 4, while 256 × 32 has 8. The 512 × 512 case is
    // square, so only its size can be the reason for refusal.
    const TextureCase textures[] = {
        {256, 64, PixelFormat::a4r4g4b4(), DDSCAPS_TEXTURE, DD_OK},
        {512, 512, PixelFormat::a4r4g4b4(), DDSCAPS_TEXTURE, DDERR_TOOBIGWIDTH},
        {256, 32, PixelFormat::a4r4g4b4(), DDSCAPS_TEXTURE, DDERR_INVALIDPARAMS},
        {0, 32, PixelFormat::a4r4g4b4(), DDSCAPS_TEXTURE, DDERR_INVALIDPARAMS},
        {64, 64, PixelFormat::a8r8g8b8(), DDSCAPS_TEXTURE, DDERR_INVALIDPIXELFORMAT},
        {64, 64, PixelFormat::a4r4g4b4(), DDSCAPS_OFFSCREENPLAIN, DDERR_INVALIDCAPS},
    };
    for (const TextureCase& c : textures)
    {
        SurfaceDescription d;
        d.flags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        d.width = c.width;
        d.height = c.height;
        d.pixel_format = c.format;
        d.caps = c.caps;
        std::shared_ptr<Texture3D> texture;
        EXPECT_EQ(device->create_texture(d, texture), c.expected) << c.width << "x" << c.height;
        // A refused request must leave the output pointer null.
        EXPECT_EQ(texture != nullptr, c.expected == DD_OK);
    }
}

} // namespace
