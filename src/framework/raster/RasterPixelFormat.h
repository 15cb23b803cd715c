#pragma once

namespace Vorn {

// Destination pixel-format codes; each code's hex digits are its bits per channel.
constexpr int kPixelFormat8888 = 0x8888; // 32-bit 0xAARRGGBB, alpha kept
constexpr int kPixelFormat888 = 0x888;   // 32-bit, top byte carries no alpha (written as 0xFF)
constexpr int kPixelFormat565 = 0x565;   // 16-bit, red 5, green 6, blue 5 bits
constexpr int kPixelFormat555 = 0x555;   // 16-bit, 5 bits each, bit 15 written as 0

// Bytes per pixel of a format code. Every code but the two 16-bit ones is
// drawn as 0x8888 (0 too, the code of a surface of unrecognised layout).
constexpr int PixelFormatBytes(int pixelFormat)
{
    return pixelFormat == kPixelFormat565 || pixelFormat == kPixelFormat555 ? 2 : 4;
}

} // namespace Vorn
