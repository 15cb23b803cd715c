#pragma once

#include "lumora/ResourceManager.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vorn {
class Font;
class MemoryImage;
}

namespace lumoratest {

// The adapter's resource manager with images and fonts put in by id, as if
// their group had loaded.
class TestResources : public vantr::lumora::ResourceManager
{
public:
    using vantr::lumora::ResourceManager::ResourceManager;

    // The manager owns what it is given; the answers are the same objects.
    Vorn::MemoryImage* add_image(const std::string& id, std::unique_ptr<Vorn::MemoryImage> image);
    // An image of the size, every pixel `pixel`.
    Vorn::MemoryImage* add_image(const std::string& id, int width, int height, uint32_t pixel);
    Vorn::Font* add_font(const std::string& id, std::unique_ptr<Vorn::Font> font);
};

// An image of the size, every pixel `pixel`.
std::unique_ptr<Vorn::MemoryImage> filled_image(int width, int height, uint32_t pixel);

} // namespace lumoratest
