#pragma once

#include "framework/graphics/Rect.h"

#include <cstdint>
#include <map>

namespace Vorn {

// What one layer of a font holds for one character.
class CharData
{
public:
    virtual ~CharData() = default;

    Rect mImageRect; // the glyph in the layer's image
    int mOffsetX = 0; // added to the drawing position of the glyph
    int mOffsetY = 0;
    // Added to the advance when the keyed character follows this one.
    std::map<uint16_t, int8_t> mKerningOffsets;
    int mWidth = 0; // the advance
    int mOrder = 0; // added to the layer's base order
};

} // namespace Vorn
