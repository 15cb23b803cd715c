#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/SharedImageHandle.h"
#include "framework/resources/CharData.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Vorn {

class FontData;

// One layer of a font: glyph image, per-character data in blocks of 256
// codes, and the sizes and tags for which the layer applies.
class FontLayer
{
public:
    using CharBlock = std::array<CharData, 256>;

    explicit FontLayer(FontData* fontData);
    // Copies every field and every existing block; the image is shared.
    FontLayer(const FontLayer& other);
    FontLayer& operator=(const FontLayer&) = delete;
    virtual ~FontLayer();

    // The block of the character's high byte, created when missing.
    CharData& CharAt(uint16_t code);
    // The character's data: in the block of its high byte, else at the same
    // low byte of block 0; null when neither exists. Codes beyond 16 bits
    // have no block of their own.
    const CharData* FindChar(uint32_t code) const;
    const CharBlock* Block(int index) const { return mCharData[static_cast<size_t>(index)].get(); }

    // The tallest image rectangle plus offset y over every character, not
    // below 0.
    void RecomputeHeight();

    FontData* mFontData; // not owned
    std::vector<std::wstring> mRequiredTags; // upper case
    std::vector<std::wstring> mExcludedTags; // upper case
    std::array<std::unique_ptr<CharBlock>, 256> mCharData;
    Color mColorMult{255, 255, 255, 255};
    Color mColorAdd{0, 0, 0, 0};
    SharedImageHandle mImage;
    int mDrawMode = -1; // -1 keeps the drawing context's mode
    int mOffsetX = 0;
    int mOffsetY = 0;
    int mSpacing = 0;
    int mMinPointSize = -1;
    int mMaxPointSize = -1; // -1: no upper bound
    int mPointSize = 0;     // 0: glyph sizes do not follow the font's point size
    int mAscent = 0;
    int mAscentPadding = 0;
    int mLineSpacingOffset = 0;
    int mHeight = 0;
    int mBaseOrder = 0;
};

} // namespace Vorn
