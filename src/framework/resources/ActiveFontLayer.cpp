/*
 * Keeps a font layer's glyph rectangles in up to 256 blocks of 256 and tracks the image they
 * belong to. BlockAt creates blocks on demand, and FindRect picks a block by the character's high
 * byte and an entry by its low byte. mImage is the pointer in use; mOwnedImage is set only when
 * this object must free that image.
 */
#include "framework/resources/ActiveFontLayer.h"

#include "framework/graphics/MemoryImage.h"

namespace Vorn {

ActiveFontLayer::ActiveFontLayer(FontLayer* baseLayer) : mBaseLayer(baseLayer) {}

ActiveFontLayer::ActiveFontLayer(const ActiveFontLayer& other) : mBaseLayer(other.mBaseLayer)
{
    for (size_t i = 0; i < mGlyphRects.size(); ++i)
        if (other.mGlyphRects[i])
            mGlyphRects[i] = std::make_unique<RectBlock>(*other.mGlyphRects[i]);
    // mImage must point at this copy's own image, since the source frees its image when it dies.
    if (other.mOwnedImage)
        OwnImage(std::make_unique<MemoryImage>(*other.mOwnedImage));
    else
        mImage = other.mImage;
}

ActiveFontLayer::~ActiveFontLayer() = default;

ActiveFontLayer::RectBlock& ActiveFontLayer::BlockAt(int index)
{
    std::unique_ptr<RectBlock>& block = mGlyphRects[static_cast<size_t>(index)];
    if (!block)
        block = std::make_unique<RectBlock>();
    return *block;
}

const Rect* ActiveFontLayer::FindRect(uint32_t code) const
{
    const uint32_t high = code >> 8;
    const RectBlock* block = high < mGlyphRects.size() ? mGlyphRects[high].get() : nullptr;
    // Code 0x0141 without a block 1 reads entry 0x41 of block 0.
    if (block == nullptr)
        block = mGlyphRects[0].get();
    return block == nullptr ? nullptr : &(*block)[code & 0xFF];
}

void ActiveFontLayer::UseImage(MemoryImage* image)
{
    mOwnedImage.reset();
    mImage = image;
}

void ActiveFontLayer::OwnImage(std::unique_ptr<MemoryImage> image)
{
    mOwnedImage = std::move(image);
    mImage = mOwnedImage.get();
}

} // namespace Vorn
