#pragma once

#include "framework/graphics/MemoryImage.h"

#include <cstddef>
#include <cstdint>

namespace Vorn {

// A memory image's 0xAARRGGBB pixels by pixel index, read through the colour
// table when the image is palettised (so the palette is kept). An image whose
// pixels cannot be had (a surface that cannot be read back) gives none.
class ArgbPixelReader
{
public:
    explicit ArgbPixelReader(MemoryImage& image)
        : mTable(image.mColorTable.get()), mIndices(image.mColorIndices.get()),
          mBits(image.IsPalettized() ? nullptr : image.GetBits())
    {
    }

    bool HasPixels() const { return mTable != nullptr ? mIndices != nullptr : mBits != nullptr; }
    uint32_t operator[](size_t index) const { return mTable != nullptr ? mTable[mIndices[index]] : mBits[index]; }

private:
    const uint32_t* mTable;
    const uint8_t* mIndices;
    const uint32_t* mBits;
};

} // namespace Vorn
