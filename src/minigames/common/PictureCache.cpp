/*
 * Looks a picture up by path and, on the first request, loads it through the skin and stores
 * whatever came back.
 */
#include "minigames/common/PictureCache.h"

#include "framework/graphics/MemoryImage.h"
#include "lumora/gui/Skin.h"

namespace vantr::minigames {

PictureCache::PictureCache() = default;

PictureCache::~PictureCache() = default;

std::shared_ptr<Vorn::MemoryImage> PictureCache::get(const std::string& path)
{
    const auto found = m_pictures.find(path);
    if (found != m_pictures.end())
        return found->second;
    std::shared_ptr<Vorn::MemoryImage> loaded;
    if (lumora::Skin* skin = lumora::skin())
        loaded = skin->image_by_path(path, true);
    // An empty pointer is stored too, even when there was no skin to ask, until clear().
    m_pictures.emplace(path, loaded);
    return loaded;
}

void PictureCache::clear()
{
    m_pictures.clear();
}

} // namespace vantr::minigames
