// The drawing checks the game runs before trusting a 3D device, performed on
// the software device with the game's own tolerances.
#include "Device3DTestTarget.h"

#include "platform/display/DisplayMachine.h"

#include <bit>
#include <string>

namespace {

using namespace platform;

// The render target read back as the game reads it: each channel's highest
// mask bit moved onto bit 23, 15 or 7, lower bits zero.
uint32_t read_back(const Device3DTestTarget& t, int x, int y)
{
    // Moves a channel by the distance between its highest mask bit and the wanted one. In r5g6b5
    // red tops out at bit 15, so it shifts left by 23 - 15 = 8, green by 15 - 10 = 5 and blue by 7
    // - 4 = 3; white then reads back as 0xF8FCF8, not 0xFFFFFF.
    const auto channel = [&](uint32_t pixel, uint32_t mask, int top) {
        const int shift = top - (31 - std::countl_zero(mask));
        const uint32_t v = pixel & mask;
        return shift >= 0 ? v << shift : v >> -shift;
    };
    const uint32_t p = t.raw(x, y);
    return 0xFF000000u | channel(p, t.format.red_mask, 23) | channel(p, t.format.green_mask, 15) |
           channel(p, t.format.blue_mask, 7);
}

// Sum of squared channel differences, with the top byte ignored. The limit of 768 used below is 3
// × 16 × 16, all three channels off by 16. White read back from r5g6b5 as 0xF8FCF8 is 49 + 9 + 49
// = 107 away from 0xFFFFFF and passes.
int distance(uint32_t a, uint32_t b)
{
    int sum = 0;
    for (int shift : {16, 8, 0})
    {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        sum += d * d;
    }
    return sum;
}

// The game's 64 × 64 test image drawn as one textured quad at (x, y).
void draw_test_image(Device3DTestTarget& t, Texture3D& texture, const std::vector<uint32_t>& image, float x,
                     float y, uint32_t vertexColour)
{
    if (texture.format() == PixelFormat::a8r8g8b8())
        fill_texture(texture, image);
    else
    {
        // Any other format is treated as a4r4g4b4, keeping the high four bits of each channel:
        // 0x80FF0000 becomes 0x8F00.
        std::vector<uint16_t> reduced;
        for (uint32_t v : image)
            reduced.push_back(static_cast<uint16_t>(((v >> 16) & 0xF000) | ((v >> 12) & 0x0F00) |
                                                    ((v >> 8) & 0x00F0) | ((v >> 4) & 0x000F)));
        fill_texture(texture, reduced);
    }
    // The caller owns the texture, so this shared_ptr gets a deleter that does nothing. The stage
    // is cleared after the draw so that the device is not left holding a pointer that does not
    // keep the texture alive.
    ASSERT_EQ(t.device->set_texture(0, std::shared_ptr<Texture3D>(&texture, [](Texture3D*) {})), DD_OK);
    // The half-pixel offset puts texel centres on pixel centres, so texel (0, 0) lands exactly on
    // pixel (x, y).
    ASSERT_EQ(t.quad(x - 0.5f, y - 0.5f, 64, 64, vertexColour), DD_OK);
    ASSERT_EQ(t.device->set_texture(0, nullptr), DD_OK);
}

struct BlendCheck
{
    const char* name;
    uint32_t source;
    uint32_t dest;
    uint32_t first;
    uint32_t second;
    uint32_t secondVertexColour;
    // Makes the vertex alpha count as well as the texture's. The stage state is not reset
    // afterwards, which changes nothing for entries whose vertex alpha is 0xFF.
    bool modulateAlpha;
    uint32_t expected;
};

// Both images are drawn over black, the second blended onto the first. The tolerance absorbs
// coarse formats: in the first entry an a4r4g4b4 texture widens alpha 0x80 to 0x88, giving roughly
// red 136 and blue 119 instead of 127 each, a distance near 81 + 64 = 145.
const BlendCheck kBlendChecks[] = {
    {"alpha blend", D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0xFF0000FF, 0x80FF0000, 0xFFFFFFFF, false, 0x7F007F},
    {"additive blend", D3DBLEND_ONE, D3DBLEND_ONE, 0xFF404040, 0xFF404040, 0xFFFFFFFF, false, 0x808080},
    {"alpha-add blend", D3DBLEND_SRCALPHA, D3DBLEND_ONE, 0xFF404040, 0x80808080, 0xFFFFFFFF, false, 0x808080},
    {"alpha-modulated blend", D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0xFF0000FF, 0xFFFF0000, 0x80FFFFFF, true,
     0x7F007F},
};

struct Machine
{
    PixelFormat target;
    PixelFormat texture;
};

class HardwareChecks3D : public ::testing::TestWithParam<Machine>
{
protected:
    Device3DTestTarget t{100, 100, GetParam().target};
    // Created by the device inside t, so it has to be declared after t.
    std::shared_ptr<Texture3D> texture = t.texture(64, 64, GetParam().texture);

    // Opens a scene that the test must end itself; a second begin() inside an open scene would
    // fail.
    void begin(uint32_t source, uint32_t dest)
    {
        ASSERT_EQ(t.device->begin_scene(), DD_OK);
        ASSERT_EQ(t.device->clear(D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), DD_OK);
        t.states(source, dest);
    }
};

TEST_P(HardwareChecks3D, BlendChecksGiveTheExpectedUniformColour)
{
    for (const BlendCheck& check : kBlendChecks)
    {
        SCOPED_TRACE(check.name);
        begin(check.source, check.dest);
        if (check.modulateAlpha)
        {
            ASSERT_EQ(t.device->set_texture_stage_state(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE), DD_OK);
        }
        draw_test_image(t, *texture, std::vector<uint32_t>(64 * 64, check.first), 0, 0, 0xFFFFFFFF);
        draw_test_image(t, *texture, std::vector<uint32_t>(64 * 64, check.second), 0, 0, check.secondVertexColour);
        ASSERT_EQ(t.device->end_scene(), DD_OK);

        const uint32_t first = read_back(t, 0, 0);
        for (int y = 0; y < 10; ++y)
        {
            for (int x = 0; x < 10; ++x)
            {
                EXPECT_LE(distance(read_back(t, x, y), check.expected), 768) << x << "," << y;
                // Uniformity is exact, unlike the colour check: a dithered result could be close
                // enough everywhere and still fail here.
                EXPECT_EQ(read_back(t, x, y), first) << "not uniform at " << x << "," << y;
            }
        }
    }
}

TEST_P(HardwareChecks3D, StripesDrawnPartlyOffTheTargetKeepTheirColumns)
{
    begin(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    std::vector<uint32_t> stripes(64 * 64);
    for (size_t i = 0; i < stripes.size(); ++i)
        stripes[i] = (i % 64) % 2 == 1 ? 0xFFFFFFFF : 0xFF000000;
    // Target column x shows texel column x + 2. The shift is even, so odd columns stay white, and
    // the last texel column, 63, lands on column 61.
    draw_test_image(t, *texture, stripes, -2, -2, 0xFFFFFFFF);
    ASSERT_EQ(t.device->end_scene(), DD_OK);

    int errors = 0;
    for (int y = 0; y < 62; ++y)
        for (int x = 0; x < 62; ++x)
            errors += distance(read_back(t, x, y), x % 2 == 1 ? 0xFFFFFF : 0x000000) > 768;
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(read_back(t, 62, 10), 0xFF000000u) << "the stripes end at column 61";
}

INSTANTIATE_TEST_SUITE_P(Targets, HardwareChecks3D,
                         ::testing::Values(Machine{PixelFormat::x8r8g8b8(), PixelFormat::a8r8g8b8()},
                                           Machine{PixelFormat::r5g6b5(), PixelFormat::a8r8g8b8()},
                                           Machine{PixelFormat::x1r5g5b5(), PixelFormat::a8r8g8b8()},
                                           Machine{PixelFormat::r8g8b8(), PixelFormat::a8r8g8b8()},
                                           Machine{PixelFormat::x8r8g8b8(), PixelFormat::a4r4g4b4()},
                                           Machine{PixelFormat::r5g6b5(), PixelFormat::a4r4g4b4()}));

TEST(HardwareIdentity3D, AdapterPassesTheListAndDriverYearChecks)
{
    const AdapterIdentifier& adapter = display_machine().adapter;
    // Without list files an adapter passes by a driver from 2002 on.
    EXPECT_GE(SoftwareDevice3D::driver_file_year(adapter.driver), 2002);
    EXPECT_GE(SoftwareDevice3D::driver_file_year("drivers\\" + adapter.driver), 2002);
    // A directory in front of the name is accepted but a different file name is not; 0 means that
    // no year was found.
    EXPECT_EQ(SoftwareDevice3D::driver_file_year("other_" + adapter.driver), 0);
    EXPECT_EQ(SoftwareDevice3D::driver_file_year("missing.dll"), 0);

    const Device3DCaps caps = Device3DCaps::software();
    EXPECT_TRUE(caps.supports(PixelFormat::a8r8g8b8()));
    EXPECT_TRUE(caps.supports(PixelFormat::a4r4g4b4()));
}

} // namespace
