#pragma once

#include "framework/graphics/ClampTables.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/LockedSurface.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace Vorn {

// Arithmetic shared by the surface workers. All of it is unsigned 32-bit
// with wrap-around; a 16-bit surface keeps the low 16 bits of each result.
class SurfacePixelMath
{
public:
    // 5-6-5 and 5-5-5 pixels spread so that each channel has room above it:
    // one multiplication then weighs all three channels.
    static constexpr uint32_t kPacked565 = 0x07E0F81F;
    static constexpr uint32_t kPacked555 = 0x03E07C1F;

    // Only the 16 colour bits are spread: the alpha byte of a native pixel
    // would otherwise land in the green field.
    static uint32_t Spread(uint32_t pixel, uint32_t packedMask)
    {
        pixel &= 0xFFFF;
        return (pixel | pixel << 16) & packedMask;
    }
    static uint32_t Fold(uint32_t packed) { return (packed >> 16 | packed) & 0xFFFF; }

    // A colour channel as the workers read it: 0..255 whatever the Color holds.
    static uint32_t Channel8(int value) { return static_cast<uint32_t>(std::clamp(value, 0, 255)); }
    static std::array<uint32_t, 3> Channels8(const Color& color)
    {
        return {Channel8(color.mRed), Channel8(color.mGreen), Channel8(color.mBlue)};
    }

    // The additive terms of a fill or line: per channel (channel * A / 255)
    // scaled down to the channel's width.
    static std::array<uint32_t, 3> AdditiveTerms(const LockedSurface& surface, const Color& color)
    {
        const uint32_t alpha = Channel8(color.mAlpha);
        const std::array<uint32_t, 3> c = Channels8(color);
        std::array<uint32_t, 3> k{};
        for (int i = 0; i < 3; ++i)
            k[i] = (c[i] * alpha / 255) >> (8 - surface.mChannels[i].mBits);
        return k;
    }

    // OR over the channels of T[k + channel of d], back in place.
    static uint32_t AddClamped(const LockedSurface& surface, const ClampTables& clamps, uint32_t d,
                               const std::array<uint32_t, 3>& k)
    {
        uint32_t result = 0;
        for (int i = 0; i < 3; ++i)
        {
            const LockedSurface::Channel& c = surface.mChannels[i];
            result |= clamps.Clamp(i, k[i] + ((d & c.mMask) >> c.mShift)) << c.mShift;
        }
        return result;
    }
};

} // namespace Vorn
