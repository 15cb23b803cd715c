/*
 * Gives 3D drawing tests a target to draw on and read back. The constructor creates the display,
 * the surface and the 3D interface over it and opens a scene, so a test can draw at once. Image()
 * then makes the sources to draw, and Pixel() reads the outcome from that same surface.
 */
#pragma once

#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/DisplayHost.h"
#include "framework/graphics/MemoryImage.h"

#include "platform/display/DisplayDevice.h"
#include "platform/display/DisplayFlags.h"
#include "platform/display/DisplaySurface.h"
#include "platform/device3d/SoftwareDevice3D.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace graphicstest {

// A 3D device drawing into a 32-bit off-screen surface, inside an open
// scene, and the memory images drawn with it (their textures are dropped
// before the images go).
class D3DTestScreen
{
public:
    std::shared_ptr<platform::DisplayDevice> mDisplay;
    std::shared_ptr<platform::DisplaySurface> mSurface;
    Vorn::DisplayHost mHost;
    Vorn::D3DInterface mD3D;
    std::vector<std::unique_ptr<Vorn::MemoryImage>> mImages;

    D3DTestScreen(int width, int height)
    {
        // ASSERT macros cannot be used in a constructor, so a failed step is reported here but the
        // next steps still run.
        EXPECT_EQ(platform::DisplayDevice::create(mDisplay), platform::DD_OK);
        platform::SurfaceDescription d;
        d.flags = platform::DDSD_CAPS | platform::DDSD_WIDTH | platform::DDSD_HEIGHT | platform::DDSD_PIXELFORMAT;
        d.width = width;
        d.height = height;
        d.pixel_format = platform::PixelFormat::x8r8g8b8();
        d.caps = platform::DDSCAPS_OFFSCREENPLAIN | platform::DDSCAPS_3DDEVICE;
        EXPECT_EQ(mDisplay->create_surface(d, mSurface), platform::DD_OK);
        EXPECT_TRUE(mD3D.Init(mHost, mSurface, width, height));
        EXPECT_TRUE(mD3D.PreDraw());
    }

    ~D3DTestScreen()
    {
        // This body runs before the members are destroyed, so mD3D and the images are both still
        // alive when the textures are dropped.
        for (auto& image : mImages)
            mD3D.RemoveImageTextures(*image);
    }

    // An image of the given pixels, row by row.
    Vorn::MemoryImage& Image(int width, int height, const std::vector<uint32_t>& pixels, uint32_t flags = 0)
    {
        auto image = std::make_unique<Vorn::MemoryImage>();
        image->SetBits(pixels.data(), width, height, true);
        image->mImageFlags = flags;
        mImages.push_back(std::move(image));
        // The vector holds pointers, so this reference stays valid when later images make the
        // vector grow.
        return *mImages.back();
    }

    // The screen pixel as 0xFFRRGGBB.
    uint32_t Pixel(int x, int y)
    {
        platform::SurfaceDescription locked;
        EXPECT_EQ(mSurface->lock(nullptr, locked, platform::DDLOCK_WAIT), platform::DD_OK);
        uint32_t value = 0;
        // The pitch is the row length in bytes and may exceed width x 4. Neither x nor y is
        // checked against the surface size.
        std::memcpy(&value, static_cast<const uint8_t*>(locked.surface) + static_cast<size_t>(y) * locked.pitch + x * 4,
                    4);
        mSurface->unlock();
        // The top byte of an X8R8G8B8 pixel carries no colour, so it is replaced to make
        // comparisons exact.
        return 0xFF000000u | (value & 0xFFFFFF);
    }
};

// Opaque pixels that differ from their neighbours.
inline std::vector<uint32_t> PatternPixels(int width, int height, uint32_t alpha = 0xFF)
{
    // With the default alpha, pixel (1, 1) is 0xFF140301: red 7 + 13 = 20, green 3, blue 1.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] =
                alpha << 24 | static_cast<uint32_t>((x * 7 + y * 13) & 0xFF) << 16 |
                static_cast<uint32_t>((x * 3) & 0xFF) << 8 | static_cast<uint32_t>(y & 0xFF);
    return pixels;
}

} // namespace graphicstest
