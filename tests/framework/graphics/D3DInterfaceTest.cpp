/*
 * Draws through the 3D device onto a tiny display and compares the resulting pixels with exact
 * colours, so blending, clipping, texture mapping and edge coverage are all pinned down to the
 * pixel. The fixture tests draw on the screen image, which opens a scene on demand; reading a
 * pixel back flushes that scene first and then locks the draw surface. Other tests watch the
 * device's state instead: scenes, blend and filter settings, and how errors are recorded. The
 * plain tests at the end build their own device, because they change its capabilities before
 * initialising it or make its creation fail. Limits, supported formats and the last error are
 * globals, so they describe the latest call.
 */
#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix3.h"
#include "framework/graphics/ScanLine.h"
#include "framework/graphics/Transform.h"
#include "framework/graphics/Transform2D.h"
#include "DisplayFixture.h"
#include "PixelHelpers.h"

#include "platform/device3d/Device3DStates.h"
#include "platform/display/DisplayDevice.h"
#include "platform/display/DisplayFlags.h"
#include "platform/display/DisplaySurface.h"
#include "platform/device3d/SoftwareDevice3D.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numbers>
#include <string>
#include <vector>

using namespace Vorn;
using graphicstest::DisplayFixture;
using graphicstest::SetPixels;
using platform::PixelFormat;

namespace {

// A 16 x 16 X8R8G8B8 display drawing through the 3D device; the screen
// image routes every draw to it.
class D3DInterfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fatal assertions, since without a display and a 3D screen image the tests would
        // dereference missing objects or exercise the software path. The blue fill is the
        // background that shows up as 0xFF in the expected rows.
        ASSERT_EQ(mFixture.mResult, 0) << mFixture.mDisplay->mErrorString;
        ASSERT_TRUE(Screen().Check3D());
        Screen().FillRect(Rect(0, 0, 16, 16), Color(0, 0, 255), DRAWMODE_NORMAL);
    }

    DDImage& Screen() { return *mFixture.mDisplay->GetScreenImage(); }
    D3DInterface& Device() { return *mFixture.mDisplay->mD3DInterface; }

    // The draw surface's pixel, with the frame's scene closed first.
    uint32_t Pixel(int x, int y)
    {
        // The flush must come before the lock, so that the frame's drawing is finished when the
        // memory is read.
        Device().Flush();
        platform::SurfaceDescription d;
        if (mFixture.mDisplay->mDrawSurface->lock(nullptr, d, platform::DDLOCK_WAIT | platform::DDLOCK_READONLY) != 0)
            return 0xDEADBEEF;
        // The pitch counts bytes, and a pixel takes 4. The unused top byte is masked off, so a
        // real result is at most 0xFFFFFF and can never equal the 0xDEADBEEF returned for a failed
        // lock.
        uint32_t value;
        std::memcpy(&value, static_cast<const uint8_t*>(d.surface) + y * d.pitch + x * 4, 4);
        mFixture.mDisplay->mDrawSurface->unlock();
        return value & 0xFFFFFF;
    }

    // Reads count pixels rightwards from (x, y). The row comes first here, unlike in Pixel, which
    // takes x first.
    std::vector<uint32_t> Row(int y, int x, int count)
    {
        std::vector<uint32_t> row;
        for (int i = 0; i < count; ++i)
            row.push_back(Pixel(x + i, y));
        return row;
    }

    DisplayFixture mFixture{PixelFormat::x8r8g8b8(), 16, 16, true};
};

} // namespace

TEST_F(D3DInterfaceTest, RectangleFillsCoverExactlyTheirPixelsAndBlendByDrawMode)
{
    struct Case
    {
        const char* name;
        Color under, over;
        int mode;
        uint32_t expected;
    };
    // With alpha 128, normal blending gives red 255 * 128 / 255 = 0x80 and leaves blue 255 * 127 /
    // 255 = 0x7F; additive keeps the blue at 0xFF. Multiply scales what lies under by 128 / 255:
    // 0x20 to 0x10, 0xFF to 0x80 and 0x40 to 0x20.
    const Case cases[] = {
        {"normal: source alpha, inverse source alpha", Color(0, 0, 255), Color(255, 0, 0, 128), DRAWMODE_NORMAL,
         0x80007F},
        {"additive: source alpha, one", Color(0, 0, 255), Color(255, 0, 0, 128), DRAWMODE_ADDITIVE, 0x8000FF},
        {"multiply: zero, source colour", Color(0x20, 0xFF, 0x40), Color(128, 128, 128), DRAWMODE_MULTIPLY,
         0x108020},
    };
    for (const Case& c : cases)
    {
        Screen().FillRect(Rect(0, 0, 16, 16), c.under, DRAWMODE_NORMAL);
        // Covers x 2 to 5 and y 3 to 7. The checks read one pixel beyond the left, right, top and
        // bottom edges, so a fill that is shifted or a pixel too large fails.
        Screen().FillRect(Rect(2, 3, 4, 5), c.over, c.mode);
        const uint32_t under = static_cast<uint32_t>(c.under.ToInt()) & 0xFFFFFF;
        EXPECT_EQ(Row(3, 1, 6), (std::vector<uint32_t>{under, c.expected, c.expected, c.expected, c.expected, under}))
            << c.name;
        EXPECT_EQ(Pixel(2, 2), under) << c.name;
        EXPECT_EQ(Pixel(2, 7), c.expected) << c.name;
        EXPECT_EQ(Pixel(2, 8), under) << c.name;
    }
}

TEST_F(D3DInterfaceTest, LinesIncludeTheirEndPixel)
{
    // From x 2 to 6 inclusive is five pixels; the row read below adds one background pixel at each
    // end.
    Screen().DrawLine(2, 5, 6, 5, Color(255, 255, 255), DRAWMODE_NORMAL);
    EXPECT_EQ(Row(5, 1, 7), (std::vector<uint32_t>{0xFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFF}));
}

TEST_F(D3DInterfaceTest, ImagesDrawAsTexturedQuadsTintedByTheColour)
{
    MemoryImage image(mFixture.mImages);
    // The 2 is the image's width, so four values make two rows. The second row holds a fully
    // transparent texel, which must leave the blue as it is, and a half-transparent red one.
    SetPixels(image, 2, {0xFF102030, 0xFF405060, 0x00FFFFFF, 0x80FF0000});
    Screen().Blt(image, 3, 4, Rect(0, 0, 2, 2), Color::White, DRAWMODE_NORMAL);
    EXPECT_EQ(Row(4, 2, 4), (std::vector<uint32_t>{0xFF, 0x102030, 0x405060, 0xFF}));
    EXPECT_EQ(Row(5, 3, 2), (std::vector<uint32_t>{0xFF, 0x80007F})) << "transparent and half-transparent texels";
    // The texture is made by drawing the image and stays attached to it afterwards.
    EXPECT_NE(image.mTexture, nullptr);

    // Texture times colour: half of each channel, blended by the alpha.
    Screen().Blt(image, 8, 8, Rect(0, 0, 2, 1), Color(128, 128, 128, 255), DRAWMODE_NORMAL);
    // 0x10, 0x20 and 0x30 times 128 / 255 give 0x08, 0x10 and 0x18. The additive draw then lands
    // on these same pixels, so its result depends on this one: 0x08 + 0x10 = 0x18 in red.
    EXPECT_EQ(Row(8, 8, 2), (std::vector<uint32_t>{0x081018, 0x202830}));
    Screen().Blt(image, 8, 8, Rect(0, 0, 2, 1), Color::White, DRAWMODE_ADDITIVE);
    EXPECT_EQ(Row(8, 8, 2), (std::vector<uint32_t>{0x183048, 0x607890}));
}

TEST_F(D3DInterfaceTest, MirroredStretchedAndRotatedImagesGoThroughTheTextureGrid)
{
    MemoryImage image(mFixture.mImages);
    SetPixels(image, 2, {0xFFFF0000, 0xFF00FF00});
    Screen().BltMirror(image, 4, 1, Rect(0, 0, 2, 1), Color::White, DRAWMODE_NORMAL);
    EXPECT_EQ(Row(1, 4, 2), (std::vector<uint32_t>{0x00FF00, 0xFF0000}));

    // Two texels over four pixels: each one fills two whole pixels, with no mixed colour at the
    // seam.
    Screen().StretchBlt(image, Rect(4, 3, 4, 1), Rect(0, 0, 2, 1), Rect(0, 0, 16, 16), Color::White,
                        DRAWMODE_NORMAL, true);
    EXPECT_EQ(Row(3, 4, 4), (std::vector<uint32_t>{0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00}));

    // Half a turn about the source's centre swaps the two pixels in place.
    Screen().BltRotated(image, 4, 6, Rect(0, 0, 2, 1), Rect(0, 0, 16, 16), Color::White, DRAWMODE_NORMAL,
                        std::numbers::pi, 1, 0.5f);
    EXPECT_EQ(Row(6, 4, 2), (std::vector<uint32_t>{0x00FF00, 0xFF0000}));
}

TEST_F(D3DInterfaceTest, TheScreenImageIsNeverLockedForSoftware)
{
    // Both calls must refuse and leave the count at 0, because draws to this image belong to the
    // device and not to locked memory.
    EXPECT_FALSE(Screen().LockSurface());
    EXPECT_FALSE(Screen().UnlockSurface());
    EXPECT_EQ(Screen().mLockCount, 0);
}

TEST_F(D3DInterfaceTest, FractionalAndMatrixDrawsKeepToTheirClipAndCentre)
{
    MemoryImage image(mFixture.mImages);
    SetPixels(image, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    // Partly outside the clip rectangle: cut to it.
    Screen().BltF(image, 4, 2, Rect(0, 0, 2, 1), Rect(0, 0, 5, 16), Color::White, DRAWMODE_NORMAL);
    EXPECT_EQ(Row(2, 3, 3), (std::vector<uint32_t>{0xFF, 0xFF0000, 0xFF}));

    // A matrix draw puts the source's centre on (x, y), without the
    // half-pixel shift of the quads.
    Matrix3 identity;
    identity.LoadIdentity();
    // The centre of the 2 x 2 source is (1, 1), so placing it on (9, 9) covers pixels 8 and 9 in
    // both directions.
    Screen().BltMatrix(image, 9, 9, identity, Rect(0, 0, 16, 16), Color::White, DRAWMODE_NORMAL, Rect(0, 0, 2, 2),
                       false);
    EXPECT_EQ(Row(8, 7, 4), (std::vector<uint32_t>{0xFF, 0xFF0000, 0x00FF00, 0xFF}));
    EXPECT_EQ(Row(9, 7, 4), (std::vector<uint32_t>{0xFF, 0x0000FF, 0xFFFFFF, 0xFF}));
}

TEST_F(D3DInterfaceTest, TexturedTrianglesSampleTheWholeImage)
{
    MemoryImage image(mFixture.mImages);
    SetPixels(image, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    TexturedTriangle triangles[2];
    // Each corner gives x, y, u, v and a last value left at 0. The texture coordinates run from 0
    // to 1 over the image, whatever its size in pixels. The two triangles share the diagonal from
    // top right to bottom left, and together they make a 2 x 2 square.
    const TexturedTriangle::Vertex corners[4] = {{0, 0, 0, 0, 0}, {2, 0, 1, 0, 0}, {0, 2, 0, 1, 0}, {2, 2, 1, 1, 0}};
    triangles[0].mVertices[0] = corners[0];
    triangles[0].mVertices[1] = corners[1];
    triangles[0].mVertices[2] = corners[2];
    triangles[1].mVertices[0] = corners[1];
    triangles[1].mVertices[1] = corners[3];
    triangles[1].mVertices[2] = corners[2];
    // The offset of 10.5 puts the square at 10.5 to 12.5. Pixel 11 then falls 0.5 into it, the
    // middle of the first texel, and pixel 12 the middle of the second, so point sampling is
    // unambiguous.
    Screen().BltTrianglesTex(image, triangles, 2, Rect(0, 0, 16, 16), Color::White, DRAWMODE_NORMAL, 10.5f, 10.5f,
                             false);
    EXPECT_EQ(Row(11, 10, 4), (std::vector<uint32_t>{0xFF, 0xFF0000, 0x00FF00, 0xFF}));
    EXPECT_EQ(Row(12, 10, 4), (std::vector<uint32_t>{0xFF, 0x0000FF, 0xFFFFFF, 0xFF}));
}

TEST_F(D3DInterfaceTest, PurgedImagesAreReadBackFromTheirTextures)
{
    MemoryImage image(mFixture.mImages);
    // Set before the draw that creates the texture. The pixels must come back bit for bit, alpha
    // 0x80 included, which a format with narrower channels could not give.
    image.mImageFlags = MemoryImage::TEXFLAG_A8R8G8B8;
    SetPixels(image, 2, {0xFF102030, 0x80405060});
    // Purging happens as part of the draw: once the texture has the pixels, the image's own copy
    // is released, and a later read has to fetch them from the texture.
    image.mPurgeBits = true;
    Screen().Blt(image, 0, 0, Rect(0, 0, 2, 1), Color::White, DRAWMODE_NORMAL);
    EXPECT_FALSE(image.mBits) << "the textures hold the pixels now";
    EXPECT_EQ(graphicstest::Pixels(image), (std::vector<uint32_t>{0xFF102030, 0x80405060}));
}

TEST_F(D3DInterfaceTest, CoverageSpansOnTheScreenAreDrawnThroughAnImageOfTheirBox)
{
    // A span is y, x and width. The second one starts at coverage index (5 - 4) * 3 + (3 - 2) = 4,
    // which is 255, while its neighbours in that row are 0.
    const ScanLine spans[2] = {{4, 2, 3}, {5, 3, 1}};
    const unsigned char coverage[6] = {255, 255, 255, 0, 255, 0}; // origin (2, 4), stride 3
    Screen().FillScanLinesWithCoverage(spans, 2, Color(255, 255, 255), DRAWMODE_NORMAL, coverage, 2, 4, 3, 2);
    EXPECT_EQ(spans[0].mX, 2) << "the caller's spans are left as they were";
    EXPECT_EQ(spans[1].mY, 5);
    const std::vector<uint32_t> row = Row(4, 1, 5);
    EXPECT_EQ(row.front(), 0xFFu);
    EXPECT_EQ(row.back(), 0xFFu);
    for (int i = 1; i <= 3; ++i)
        EXPECT_GE(row[i] & 0xFF00, 0xF000u) << "covered pixel " << i;
    EXPECT_GE(Pixel(3, 5) & 0xFF00, 0xF000u);
    EXPECT_EQ(Pixel(2, 5), 0xFFu);
}

TEST_F(D3DInterfaceTest, NothingIsDrawnWhileTheWindowIsMinimised)
{
    // Closes the scene that the fill in SetUp opened; otherwise InScene would still be true below.
    Device().Flush();
    mFixture.mHost.mMinimized = true;
    EXPECT_FALSE(Device().PreDraw());
    Screen().FillRect(Rect(0, 0, 4, 4), Color(255, 255, 255), DRAWMODE_NORMAL);
    EXPECT_FALSE(Device().InScene());
    EXPECT_EQ(Pixel(0, 0), 0xFFu);

    mFixture.mHost.mMinimized = false;
    EXPECT_TRUE(Device().PreDraw());
    EXPECT_TRUE(Device().InScene());
    EXPECT_TRUE(Device().PreDraw()) << "a second draw of the frame finds its scene open";
    Device().Flush();
    // A second flush, with no scene open, must do no harm.
    Device().Flush();
    EXPECT_FALSE(Device().InScene());
}

TEST_F(D3DInterfaceTest, AFailingCallIsRecordedOnceNotAtEveryFrame)
{
    ASSERT_TRUE(Device().PreDraw());
    // The failure stays in force for the later calls as well, so all six fills below and the final
    // line fail.
    Device().GetDevice()->fail(platform::SoftwareDevice3D::Call::DrawPrimitive, platform::DDERR_GENERIC);
    for (int frame = 0; frame < 3; ++frame)
    {
        Screen().FillRect(Rect(0, 0, 4, 4), Color(255, 255, 255), DRAWMODE_NORMAL);
        Screen().FillRect(Rect(0, 0, 4, 4), Color(255, 255, 255), DRAWMODE_NORMAL);
        // Read before the flush, because ending the frame clears the last error.
        EXPECT_EQ(gLast3DError, "DrawPrimitive (Rect): DSERR_GENERIC");
        Device().Flush();
        EXPECT_EQ(gLast3DError, "");
    }
    Screen().DrawLine(0, 0, 3, 3, Color(255, 255, 255), DRAWMODE_NORMAL);
    // The host gets one entry per distinct message: six failed fills write once, and the line adds
    // its own because its text differs.
    EXPECT_EQ(mFixture.mHost.mWrites,
              (std::vector<std::string>{"Test3D\\RuntimeError=DrawPrimitive (Rect): DSERR_GENERIC",
                                        "Test3D\\RuntimeError=DrawPrimitive (Line): DSERR_GENERIC"}));
}

TEST_F(D3DInterfaceTest, DrawModesSetTheBlendStatesAndOtherModesKeepThem)
{
    ASSERT_TRUE(Device().PreDraw());
    platform::SoftwareDevice3D& device = *Device().GetDevice();
    Device().SetDrawMode(DRAWMODE_ADDITIVE);
    // 7 is not a known draw mode, so the additive states set just before must survive it.
    Device().SetDrawMode(7);
    EXPECT_EQ(device.render_state(platform::D3DRENDERSTATE_SRCBLEND), platform::D3DBLEND_SRCALPHA);
    EXPECT_EQ(device.render_state(platform::D3DRENDERSTATE_DESTBLEND), platform::D3DBLEND_ONE);

    EXPECT_FALSE(gLinearFilterOn) << "every scene starts with point filtering";
    Device().SetLinearFilter(true);
    EXPECT_EQ(device.texture_stage_state(0, platform::D3DTSS_MAGFILTER), platform::D3DTFG_LINEAR);
    // Mipmapping stays on point even when linear filtering is on. Each of the three filters has
    // its own set of constants, so they can't be exchanged between the stages.
    EXPECT_EQ(device.texture_stage_state(0, platform::D3DTSS_MIPFILTER), platform::D3DTFP_POINT);
    Device().SetLinearFilter(false);
    EXPECT_EQ(device.texture_stage_state(0, platform::D3DTSS_MINFILTER), platform::D3DTFN_POINT);
}

TEST(D3DInterface, TextureLimitsComeFromTheDevice)
{
    struct Case
    {
        const char* name;
        uint32_t minW, minH, maxW, maxH, aspect;
        int expected[5]; // min w, min h, max w, max h, aspect
    };
    const Case cases[] = {
        {"minimum 0 is raised to 1", 8, 0, 512, 256, 4, {8, 1, 512, 256, 4}},
        {"maxima are capped at 1024; no aspect limit", 1, 1, 2048, 4096, 0, {1, 1, 1024, 1024, 65536}},
        {"no maximum: 64 by 64, aspect 1", 1, 1, 0, 0, 8, {64, 64, 64, 64, 1}},
    };
    for (const Case& c : cases)
    {
        DisplayFixture fixture(PixelFormat::x8r8g8b8(), 16, 16);
        D3DInterface device;
        // The capabilities must be set before Init, which derives the global limits from them.
        // This device is separate from the one a display may own.
        device.mDeviceCaps.min_texture_width = c.minW;
        device.mDeviceCaps.min_texture_height = c.minH;
        device.mDeviceCaps.max_texture_width = c.maxW;
        device.mDeviceCaps.max_texture_height = c.maxH;
        device.mDeviceCaps.max_texture_aspect_ratio = c.aspect;
        ASSERT_TRUE(device.Init(*fixture.mDisplay)) << gLast3DError;
        // Copied straight after Init, since the next case overwrites these globals. In the last
        // case a missing maximum overrides even the valid minimum of 1 and the aspect of 8.
        const int got[5] = {gMinTextureWidth, gMinTextureHeight, gMaxTextureWidth, gMaxTextureHeight,
                            gMaxTextureAspectRatio};
        EXPECT_EQ(std::vector<int>(got, got + 5), std::vector<int>(c.expected, c.expected + 5)) << c.name;
    }
}

TEST(D3DInterface, PaletteTexturesNeedAlphaPalettes)
{
    DisplayFixture fixture(PixelFormat::x8r8g8b8(), 16, 16);
    D3DInterface device;
    device.mDeviceCaps.texture_caps = 0;
    ASSERT_TRUE(device.Init(*fixture.mDisplay));
    EXPECT_EQ(gSupportedTextureFormats, 1u | 2u | 4u);
    device.mDeviceCaps.texture_caps = platform::D3DPTEXTURECAPS_ALPHAPALETTE;
    // Init can run again on the same object and works the formats out afresh; only the bit 8
    // depends on the capability.
    ASSERT_TRUE(device.Init(*fixture.mDisplay));
    EXPECT_EQ(gSupportedTextureFormats, 1u | 2u | 4u | 8u);
}

TEST(D3DInterface, AFailedDeviceCreationNamesTheCallAndTheResult)
{
    DisplayFixture fixture(PixelFormat::x8r8g8b8(), 16, 16);
    // Drops whatever setting up the display wrote, so that the list compared below holds this
    // failure alone.
    fixture.mHost.mWrites.clear();
    // A render target with an alpha channel is refused.
    platform::SurfaceDescription description;
    description.flags = platform::DDSD_CAPS | platform::DDSD_WIDTH | platform::DDSD_HEIGHT | platform::DDSD_PIXELFORMAT;
    description.width = 16;
    description.height = 16;
    description.pixel_format = PixelFormat::a8r8g8b8();
    std::shared_ptr<platform::DisplaySurface> target;
    ASSERT_EQ(fixture.mDisplay->mDD->create_surface(description, target), platform::DD_OK);

    D3DInterface device;
    EXPECT_FALSE(device.Init(fixture.mHost, target, 16, 16));
    EXPECT_EQ(gLast3DError, "CreateDevice IID_IDirect3DHALDevice: DDERR_INVALIDPIXELFORMAT");
    EXPECT_EQ(fixture.mHost.mWrites,
              std::vector<std::string>{"Test3D\\RuntimeError=CreateDevice IID_IDirect3DHALDevice: "
                                       "DDERR_INVALIDPIXELFORMAT"});
    // After a failed Init the object can still be asked to draw, and it refuses.
    EXPECT_FALSE(device.PreDraw());
}

TEST_F(D3DInterfaceTest, FloatTransformDrawsOnTheScreenTakeTheMatrixPath)
{
    MemoryImage image(mFixture.mImages);
    SetPixels(image, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    Transform translate;
    translate.Translate(0.25f, 0.25f);

    // What the matrix path draws for the same place...
    Graphics g(&Screen());
    g.DrawImageMatrix(image, translate.GetMatrix(), Rect(0, 0, 2, 2), 9.5f, 9.5f);
    // The expected pixels are taken from a real draw, so this test compares two paths and fixes no
    // colours. The area read is larger than the image and includes its surroundings.
    const auto expected = std::vector<std::vector<uint32_t>>{Row(8, 7, 5), Row(9, 7, 5), Row(10, 7, 5)};
    // Without this wipe the first draw's pixels would still be there, and the comparison would
    // pass even if the second drew nothing.
    Screen().FillRect(Rect(0, 0, 16, 16), Color(0, 0, 255), DRAWMODE_NORMAL);

    // ...is what a float transform draw gives on the 3D screen.
    g.DrawImageTransformF(image, translate, 9.5f, 9.5f);
    EXPECT_EQ((std::vector<std::vector<uint32_t>>{Row(8, 7, 5), Row(9, 7, 5), Row(10, 7, 5)}), expected);
}
