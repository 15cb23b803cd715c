/*
 * Moves test pixels into a MemoryImage and copies them, or a byte table, back out as vectors that
 * can be compared.
 */
#pragma once

#include "framework/graphics/MemoryImage.h"

#include <cstdint>
#include <vector>

namespace graphicstest {

// Gives the image the pixels, rows of `width`.
inline void SetPixels(Vorn::MemoryImage& image, int width, const std::vector<uint32_t>& pixels, bool commit = true)
{
    // The height is derived, so width must not be zero and an incomplete last row is dropped.
    image.SetBits(pixels.data(), width, static_cast<int>(pixels.size()) / width, commit);
}

inline std::vector<uint32_t> Pixels(Vorn::MemoryImage& image)
{
    const uint32_t* bits = image.GetBits();
    return std::vector<uint32_t>(bits, bits + image.mWidth * image.mHeight);
}

inline std::vector<uint8_t> Bytes(const uint8_t* table, int count)
{
    return std::vector<uint8_t>(table, table + count);
}

} // namespace graphicstest
