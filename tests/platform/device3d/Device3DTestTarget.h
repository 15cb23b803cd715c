/*
 * Gives device tests a block of memory to draw into and the means to draw and inspect it. The
 * constructor creates a software device over that memory; states() and quad() then drive the
 * device, while raw() and at() read pixels straight from the memory. Textures come from texture(),
 * are filled by fill_texture() and have to be bound by the test itself. Opening a scene, without
 * which quad() gets a failure code, is also left to the test.
 */
#pragma once

#include "platform/device3d/Device3DStates.h"
#include "platform/device3d/RenderTarget.h"
#include "platform/device3d/ScreenVertex.h"
#include "platform/device3d/SoftwareDevice3D.h"
#include "platform/device3d/SpanBlender.h"
#include "platform/device3d/Texture3D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// A memory render target with a padded pitch, the device drawing into it,
// and helpers to fill textures and draw quads as the game does.
struct Device3DTestTarget
{
    int width;
    int height;
    platform::PixelFormat format;
    // Declared before memory because memory is sized from it. The device draws through
    // memory.data(), so the vector must not be resized while the device is in use.
    int pitch;
    std::vector<uint8_t> memory;
    std::unique_ptr<platform::SoftwareDevice3D> device;

    Device3DTestTarget(int w, int h, const platform::PixelFormat& f = platform::PixelFormat::x8r8g8b8(),
                       const platform::Device3DCaps& caps = platform::Device3DCaps::software())
        : width(w), height(h), format(f), pitch(w * f.bytes_per_pixel() + 12),
          memory(static_cast<size_t>(pitch) * h, 0xAB)
    {
        // A gtest ASSERT cannot be used in a constructor, so a failed creation is reported and the
        // test runs on.
        EXPECT_EQ(platform::SoftwareDevice3D::create(target(), caps, device), platform::DD_OK);
    }

    platform::RenderTarget target() { return {memory.data(), width, height, pitch, format}; }

    uint32_t raw(int x, int y) const
    {
        uint32_t v = 0;
        // Copies the pixel's own bytes only: on a little-endian machine a 16 or 24-bit pixel lands
        // in the low bits and the rest stay zero.
        std::memcpy(&v, memory.data() + static_cast<size_t>(y) * pitch + x * format.bytes_per_pixel(),
                    format.bytes_per_pixel());
        return v;
    }
    // The pixel as 0xFFRRGGBB, channels widened by repeating their high bits.
    uint32_t at(int x, int y) const
    {
        return platform::SpanBlender(format, false, platform::D3DBLEND_ONE, platform::D3DBLEND_ZERO).unpack(raw(x, y));
    }

    void states(uint32_t source, uint32_t dest, bool blend = true)
    {
        using namespace platform;
        ASSERT_EQ(device->set_render_state(D3DRENDERSTATE_ALPHABLENDENABLE, blend ? 1 : 0), DD_OK);
        ASSERT_EQ(device->set_render_state(D3DRENDERSTATE_SRCBLEND, source), DD_OK);
        ASSERT_EQ(device->set_render_state(D3DRENDERSTATE_DESTBLEND, dest), DD_OK);
        // quad() winds counter-clockwise, which the default culling would drop.
        ASSERT_EQ(device->set_render_state(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE), DD_OK);
    }

    // The quad of (x, y)-(x + w, y + h) as a strip, with texture coordinates
    // (u1, v1)-(u2, v2).
    platform::ResultCode quad(float x, float y, float w, float h, uint32_t colour, float u1 = 0, float v1 = 0,
                              float u2 = 1, float v2 = 1)
    {
        // Whole coordinates are pixel centres, so x = -0.5 with w = 4 covers pixels 0 to 3
        // completely.
        const platform::ScreenVertex strip[4] = {{x, y, 0, 1, colour, 0, u1, v1},
                                                 {x, y + h, 0, 1, colour, 0, u1, v2},
                                                 {x + w, y, 0, 1, colour, 0, u2, v1},
                                                 {x + w, y + h, 0, 1, colour, 0, u2, v2}};
        return device->draw_primitive(platform::D3DPT_TRIANGLESTRIP, platform::D3DFVF_TLVERTEX, strip, 4, 0);
    }

    std::shared_ptr<platform::Texture3D> texture(int w, int h, const platform::PixelFormat& f)
    {
        platform::SurfaceDescription d;
        d.flags = platform::DDSD_CAPS | platform::DDSD_WIDTH | platform::DDSD_HEIGHT | platform::DDSD_PIXELFORMAT;
        d.width = w;
        d.height = h;
        d.pixel_format = f;
        d.caps = platform::DDSCAPS_TEXTURE;
        std::shared_ptr<platform::Texture3D> made;
        EXPECT_EQ(device->create_texture(d, made), platform::DD_OK);
        return made;
    }
};

// Writes texel values (in the texture's own format) row by row.
template <class Texel>
inline void fill_texture(platform::Texture3D& texture, const std::vector<Texel>& texels)
{
    platform::SurfaceDescription locked;
    ASSERT_EQ(texture.lock(platform::DDLOCK_WAIT | platform::DDLOCK_WRITEONLY, locked), platform::DD_OK);
    // The locked pitch may be wider than a row of texels, hence a copy per row. Texel must have
    // the size of the format's pixel, and texels must hold width × height values.
    for (int y = 0; y < texture.height(); ++y)
        std::memcpy(static_cast<uint8_t*>(locked.surface) + static_cast<size_t>(y) * locked.pitch,
                    texels.data() + static_cast<size_t>(y) * texture.width(), sizeof(Texel) * texture.width());
    ASSERT_EQ(texture.unlock(), platform::DD_OK);
}
