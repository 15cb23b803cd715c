#pragma once

namespace Vorn {

// Destination pixel-format codes; each code's hex digits are its bits per channel.
constexpr int kPixelFormat8888 = 0x8888; // 32-bit 0xAARRGGBB, alpha kept
constexpr int kPixelFormat888 = 0x888;   // 32-bit, top byte carries no alpha (written as 0xFF)
constexpr int kPixelFormat565 = 0x565;   // 16-bit, red 5, green 6, blue 5 bits
constexpr int kPixelFormat555 = 0x555;   // 16-bit, 5 bits each, bit 15 written as 0

// Bytes per pixel of a format code, 0 for a code no filler draws into.
constexpr int PixelFormatBytes(int pixelFormat)
{
    switch (pixelFormat) {
    case kPixelFormat8888:
    case kPixelFormat888:
        return 4;
    case kPixelFormat565:
    case kPixelFormat555:
        return 2;
    default:
        return 0;
    }
}

} // namespace Vorn
