#pragma once

#include "platform/display/DisplayFlags.h"

#include <cstdint>

namespace platform {

// Layout of one pixel of a display surface: its size and where each channel
// lies. Channels are read from the pixel as a little-endian value of
// bit_count bits.
struct PixelFormat
{
    uint32_t flags = 0;  // DDPF_*
    uint32_t bit_count = 0;
    uint32_t red_mask = 0;
    uint32_t green_mask = 0;
    uint32_t blue_mask = 0;
    uint32_t alpha_mask = 0;

    int bytes_per_pixel() const { return static_cast<int>(bit_count / 8); }
    // Whether surfaces can hold pixels of this layout: 8-bit palette indices,
    // or 16-, 24- or 32-bit RGB with separate channel masks inside the pixel.
    bool is_supported() const;

    friend bool operator==(const PixelFormat&, const PixelFormat&) = default;

    static constexpr PixelFormat rgb(uint32_t bits, uint32_t red, uint32_t green, uint32_t blue)
    {
        return {DDPF_RGB, bits, red, green, blue, 0};
    }
    static constexpr PixelFormat rgb_alpha(uint32_t bits, uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue)
    {
        return {DDPF_RGB | DDPF_ALPHAPIXELS, bits, red, green, blue, alpha};
    }
    static constexpr PixelFormat x8r8g8b8() { return rgb(32, 0x00FF0000, 0x0000FF00, 0x000000FF); }
    static constexpr PixelFormat x8b8g8r8() { return rgb(32, 0x000000FF, 0x0000FF00, 0x00FF0000); }
    static constexpr PixelFormat r8g8b8() { return rgb(24, 0xFF0000, 0x00FF00, 0x0000FF); }
    static constexpr PixelFormat r5g6b5() { return rgb(16, 0xF800, 0x07E0, 0x001F); }
    static constexpr PixelFormat x1r5g5b5() { return rgb(16, 0x7C00, 0x03E0, 0x001F); }
    static constexpr PixelFormat a8r8g8b8() { return rgb_alpha(32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF); }
    static constexpr PixelFormat a4r4g4b4() { return rgb_alpha(16, 0xF000, 0x0F00, 0x00F0, 0x000F); }
    static constexpr PixelFormat palette8() { return {DDPF_RGB | DDPF_PALETTEINDEXED8, 8, 0, 0, 0, 0}; }
};

} // namespace platform
