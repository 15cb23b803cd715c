#pragma once

#include "framework/graphics/Rect.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Vorn {

class FontLayer;
class MemoryImage;

// A layer that applies at a font's current size and tags, with the image
// its glyphs are drawn from: the layer's own, or one rescaled for the size
// and owned here.
class ActiveFontLayer
{
public:
    using RectBlock = std::array<Rect, 256>;

    explicit ActiveFontLayer(FontLayer* baseLayer);
    // An owned image is copied whole; a shared one is shared.
    ActiveFontLayer(const ActiveFontLayer& other);
    ActiveFontLayer& operator=(const ActiveFontLayer&) = delete;
    virtual ~ActiveFontLayer();

    // The block of rectangles for a block of the base layer, created when
    // missing.
    RectBlock& BlockAt(int index);
    // The character's glyph rectangle, found as the base layer finds its
    // data: the block of the high byte, else block 0; null when neither.
    const Rect* FindRect(uint32_t code) const;

    MemoryImage* Image() const { return mImage; }
    // Draws from the base layer's image, which is not owned.
    void UseImage(MemoryImage* image);
    void OwnImage(std::unique_ptr<MemoryImage> image);

    FontLayer* mBaseLayer; // not owned
    std::array<std::unique_ptr<RectBlock>, 256> mGlyphRects;

private:
    MemoryImage* mImage = nullptr;
    std::unique_ptr<MemoryImage> mOwnedImage;
};

} // namespace Vorn
