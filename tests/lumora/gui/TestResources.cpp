/*
 * Builds resource entries by hand and stores them in the manager's own maps under their id,
 * keeping a borrowed pointer to hand back. Adding under an id already in use replaces the earlier
 * entry.
 */
#include "TestResources.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/MemoryImage.h"

#include <algorithm>

namespace lumoratest {

std::unique_ptr<Vorn::MemoryImage> filled_image(int width, int height, uint32_t pixel)
{
    auto image = std::make_unique<Vorn::MemoryImage>();
    image->Create(width, height);
    std::fill_n(image->GetBits(), width * height, pixel);
    return image;
}

Vorn::MemoryImage* TestResources::add_image(const std::string& id, std::unique_ptr<Vorn::MemoryImage> image)
{
    auto entry = std::make_unique<ImageRes>();
    entry->mId = id;
    // The plain pointer passes to the entry, which is marked as owner, so the caller must not
    // delete the answer.
    Vorn::MemoryImage* raw = image.release();
    entry->mImage.SetOwnImage(raw);
    entry->mImage.SetOwns(true);
    mImageMap[id] = std::move(entry);
    return raw;
}

Vorn::MemoryImage* TestResources::add_image(const std::string& id, int width, int height, uint32_t pixel)
{
    return add_image(id, filled_image(width, height, pixel));
}

Vorn::Font* TestResources::add_font(const std::string& id, std::unique_ptr<Vorn::Font> font)
{
    auto entry = std::make_unique<FontRes>();
    entry->mId = id;
    entry->mFont = std::move(font);
    // Read before the move, which leaves entry empty.
    Vorn::Font* raw = entry->mFont.get();
    mFontMap[id] = std::move(entry);
    return raw;
}

} // namespace lumoratest
