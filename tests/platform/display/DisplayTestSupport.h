/*
 * A gtest fixture that gives display tests a known global machine state, with helpers to build
 * surfaces and reach their pixels. SetUp resets the shared machine record before filling it in,
 * and TearDown clears it again, so one test's settings do not reach the next. A test adjusts that
 * record first, then calls make_device, and passes a description from plain or with_format to
 * make.
 */
#pragma once

#include "platform/display/DisplayDevice.h"
#include "platform/display/DisplayFlags.h"
#include "platform/display/DisplayMachine.h"
#include "platform/display/DisplaySurface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

// A display machine with a known 1024 x 768 X8R8G8B8 desktop at 60 Hz; each
// test changes what it needs before making its display object.
class DisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::display_machine() = {};
        platform::display_machine().desktop_width = 1024;
        platform::display_machine().desktop_height = 768;
        platform::display_machine().monitor_frequency = 60;
    }
    void TearDown() override { platform::display_machine() = {}; }

    // A failed create is recorded with EXPECT, since ASSERT cannot be used in a function that
    // returns a value; the caller still gets the pointer, whatever it holds.
    static std::shared_ptr<platform::DisplayDevice> make_device()
    {
        std::shared_ptr<platform::DisplayDevice> device;
        EXPECT_EQ(platform::DisplayDevice::create(device), platform::DD_OK);
        return device;
    }

    static platform::SurfaceDescription plain(int width, int height, uint32_t caps = platform::DDSCAPS_OFFSCREENPLAIN)
    {
        platform::SurfaceDescription d;
        d.flags = platform::DDSD_CAPS | platform::DDSD_WIDTH | platform::DDSD_HEIGHT;
        d.width = width;
        d.height = height;
        d.caps = caps;
        return d;
    }

    // Starts from plain, so the caps stay those of an offscreen surface; the added flag marks
    // pixel_format as filled in.
    static platform::SurfaceDescription with_format(int width, int height, const platform::PixelFormat& format)
    {
        platform::SurfaceDescription d = plain(width, height);
        d.flags |= platform::DDSD_PIXELFORMAT;
        d.pixel_format = format;
        return d;
    }

    static std::shared_ptr<platform::DisplaySurface> make(platform::DisplayDevice& device,
                                                          const platform::SurfaceDescription& description)
    {
        std::shared_ptr<platform::DisplaySurface> surface;
        EXPECT_EQ(device.create_surface(description, surface), platform::DD_OK);
        return surface;
    }
};

// Pixel access through a lock, in the surface's own format.
inline uint32_t pixel_at(platform::DisplaySurface& surface, int x, int y)
{
    platform::SurfaceDescription d;
    if (surface.lock(nullptr, d, platform::DDLOCK_WAIT | platform::DDLOCK_READONLY) != platform::DD_OK)
        return 0xDEADBEEF;
    const auto* p = static_cast<const uint8_t*>(d.surface) + y * d.pitch + x * d.pixel_format.bytes_per_pixel();
    // Narrow formats overwrite only some of the four bytes, so the rest must start at zero.
    uint32_t value = 0;
    std::memcpy(&value, p, d.pixel_format.bytes_per_pixel());
    surface.unlock();
    return value;
}

// Returns void so that ASSERT compiles; a failed lock leaves this helper only, and the calling
// test runs on.
inline void set_pixel(platform::DisplaySurface& surface, int x, int y, uint32_t value)
{
    platform::SurfaceDescription d;
    ASSERT_EQ(surface.lock(nullptr, d, platform::DDLOCK_WAIT), platform::DD_OK);
    auto* p = static_cast<uint8_t*>(d.surface) + y * d.pitch + x * d.pixel_format.bytes_per_pixel();
    std::memcpy(p, &value, d.pixel_format.bytes_per_pixel());
    surface.unlock();
}
