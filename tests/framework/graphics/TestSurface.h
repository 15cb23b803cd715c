#pragma once

#include "framework/graphics/ClampTables.h"
#include "framework/graphics/DisplayRGBOrder.h"
#include "framework/graphics/LockedSurface.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/NativeDisplay.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace graphicstest {

struct SurfaceFormat
{
    const char* name;
    int bitCount;
    uint32_t red, green, blue;
};

inline constexpr SurfaceFormat k565{"565", 16, 0xF800, 0x07E0, 0x001F};
inline constexpr SurfaceFormat k555{"555", 16, 0x7C00, 0x03E0, 0x001F};
inline constexpr SurfaceFormat k888{"888", 32, 0xFF0000, 0x00FF00, 0x0000FF};
inline constexpr SurfaceFormat k444{"444", 16, 0x0F00, 0x00F0, 0x000F}; // another 16-bit layout

// The display's pixel format as the display records it.
inline void SetDisplayFormat(Vorn::NativeDisplay& display, const SurfaceFormat& f)
{
    const auto channel = [](uint32_t mask, int& shift, int& bits) {
        shift = std::countr_zero(mask);
        bits = 32 - std::countl_zero(mask) - shift;
    };
    display.mBitCount = f.bitCount;
    display.mRedMask = f.red;
    display.mGreenMask = f.green;
    display.mBlueMask = f.blue;
    channel(f.red, display.mRedShift, display.mRedBits);
    channel(f.green, display.mGreenShift, display.mGreenBits);
    channel(f.blue, display.mBlueShift, display.mBlueBits);
}

// A surface in memory framed by a border of guard pixels one pixel wide, so
// that a write outside the locked area shows, with the display of its format.
class TestSurface
{
public:
    static constexpr uint32_t kGuard = 0xA5A5A5A5;

    TestSurface(const SurfaceFormat& format, int width, int height, uint32_t fill = 0)
        : mFormat(format), mWidth(width), mHeight(height), mBytes(format.bitCount / 8),
          mPitch((width + 2) * mBytes), mMemory((static_cast<size_t>(mPitch) * (height + 2) + 3) / 4 + 1, kGuard)
    {
        SetDisplayFormat(mDisplay, format);
        mClamps = Vorn::ClampTables(mDisplay);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Set(x, y, fill);
    }

    Vorn::LockedSurface Locked() { return LockedAs(mFormat); }
    // The same memory described with other masks.
    Vorn::LockedSurface LockedAs(const SurfaceFormat& f)
    {
        return Vorn::LockedSurface(Origin(), mPitch, mWidth, mHeight, f.bitCount, f.red, f.green, f.blue);
    }

    uint32_t Get(int x, int y) const
    {
        uint32_t v = 0;
        std::memcpy(&v, Address(x, y), static_cast<size_t>(mBytes));
        return v;
    }
    void Set(int x, int y, uint32_t v)
    {
        std::memcpy(const_cast<uint8_t*>(Address(x, y)), &v, static_cast<size_t>(mBytes));
    }
    std::vector<uint32_t> Row(int y) const
    {
        std::vector<uint32_t> row;
        for (int x = 0; x < mWidth; ++x)
            row.push_back(Get(x, y));
        return row;
    }
    // Every guard pixel around the surface is untouched.
    bool GuardsIntact() const
    {
        const uint32_t guard = mBytes == 2 ? (kGuard & 0xFFFF) : kGuard;
        for (int y = -1; y <= mHeight; ++y)
            for (int x = -1; x <= mWidth; ++x)
                if ((x < 0 || y < 0 || x == mWidth || y == mHeight) && Get(x, y) != guard)
                    return false;
        return true;
    }

    Vorn::NativeDisplay mDisplay;
    Vorn::ClampTables mClamps;

private:
    uint8_t* Origin() { return reinterpret_cast<uint8_t*>(mMemory.data()) + mPitch + mBytes; }
    const uint8_t* Address(int x, int y) const
    {
        return reinterpret_cast<const uint8_t*>(mMemory.data()) + static_cast<ptrdiff_t>(y + 1) * mPitch +
               (x + 1) * mBytes;
    }

    SurfaceFormat mFormat;
    int mWidth;
    int mHeight;
    int mBytes;
    int mPitch;
    std::vector<uint32_t> mMemory;
};

// Sets gDisplayRGBOrder for one test and restores it afterwards.
class ScopedRGBOrder
{
public:
    explicit ScopedRGBOrder(bool order) : mSaved(Vorn::gDisplayRGBOrder) { Vorn::gDisplayRGBOrder = order; }
    ~ScopedRGBOrder() { Vorn::gDisplayRGBOrder = mSaved; }
    ScopedRGBOrder(const ScopedRGBOrder&) = delete;
    ScopedRGBOrder& operator=(const ScopedRGBOrder&) = delete;

private:
    bool mSaved;
};

// An image whose pixels cannot be had, as a surface that fails to read back.
class UnreadableImage : public Vorn::MemoryImage
{
public:
    UnreadableImage(int width, int height) { Create(width, height); }
    uint32_t* GetBits() override { return nullptr; }
    uint32_t* GetNativeAlphaData(const Vorn::NativeDisplay&) override { return nullptr; }
};

} // namespace graphicstest
