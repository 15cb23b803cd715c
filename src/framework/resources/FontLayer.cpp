/*
 * Stores character data in up to 256 blocks of 256 entries, created on demand, so a layer pays
 * only for the code ranges it uses. CharAt creates blocks for writers, while FindChar only looks
 * and may fall back to block 0.
 */
#include "framework/resources/FontLayer.h"

#include <algorithm>

namespace Vorn {

FontLayer::FontLayer(FontData* fontData) : mFontData(fontData) {}

FontLayer::FontLayer(const FontLayer& other)
    : mFontData(other.mFontData),
      mRequiredTags(other.mRequiredTags),
      mExcludedTags(other.mExcludedTags),
      mColorMult(other.mColorMult),
      mColorAdd(other.mColorAdd),
      mImage(other.mImage),
      mDrawMode(other.mDrawMode),
      mOffsetX(other.mOffsetX),
      mOffsetY(other.mOffsetY),
      mSpacing(other.mSpacing),
      mMinPointSize(other.mMinPointSize),
      mMaxPointSize(other.mMaxPointSize),
      mPointSize(other.mPointSize),
      mAscent(other.mAscent),
      mAscentPadding(other.mAscentPadding),
      mLineSpacingOffset(other.mLineSpacingOffset),
      mHeight(other.mHeight),
      mBaseOrder(other.mBaseOrder)
{
    // Blocks are cloned, so changing the copy's characters leaves the source layer alone.
    for (size_t i = 0; i < mCharData.size(); ++i)
        if (other.mCharData[i])
            mCharData[i] = std::make_unique<CharBlock>(*other.mCharData[i]);
}

FontLayer::~FontLayer() = default;

CharData& FontLayer::CharAt(uint16_t code)
{
    // Code 0x0416 lands in block 4 at entry 0x16.
    std::unique_ptr<CharBlock>& block = mCharData[code >> 8];
    if (!block)
        block = std::make_unique<CharBlock>();
    return (*block)[code & 0xFF];
}

const CharData* FontLayer::FindChar(uint32_t code) const
{
    const uint32_t high = code >> 8;
    const CharBlock* block = high < mCharData.size() ? mCharData[high].get() : nullptr;
    // Code 0x2041 without a block 0x20 reads entry 0x41 of block 0. An existing block is used even
    // if that entry was never set.
    if (block == nullptr)
        block = mCharData[0].get();
    return block == nullptr ? nullptr : &(*block)[code & 0xFF];
}

void FontLayer::RecomputeHeight()
{
    long long height = 0;
    for (const auto& block : mCharData)
        if (block)
            for (const CharData& data : *block)
                height = std::max(height, static_cast<long long>(data.mImageRect.mHeight) + data.mOffsetY);
    mHeight = static_cast<int>(std::min<long long>(height, 0x7FFFFFFF));
}

} // namespace Vorn
