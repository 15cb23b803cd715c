/*
 * Looks up pictures and animation frame tables by file path and loads them on a miss. A frame
 * table comes first from its own table in memory, then from the precomputed data file through
 * precomputed(), and last from the cels of the image. Both tables sit behind one recursive mutex,
 * because the lookup by path calls the other two public lookups while it already holds the lock.
 */
#include "lumora/gui/SkinImageCache.h"

#include "lumora/ResourceManager.h"
#include "lumora/gui/AnimationOptimizedData.h"
#include "lumora/gui/AnimationRegularData.h"

#include "framework/graphics/MemoryImage.h"

namespace vantr::lumora {

SkinImageCache::SkinImageCache(ResourceManager* resource_manager) : m_resource_manager(resource_manager)
{
}

SkinImageCache::~SkinImageCache() = default;

std::shared_ptr<Vorn::MemoryImage> SkinImageCache::image_by_path(const std::string& path, bool no_cache)
{
    std::lock_guard lock(m_mutex);
    if (const auto cached = m_images.find(path); cached != m_images.end())
        return cached->second;
    std::shared_ptr<Vorn::MemoryImage> image;
    if (m_resource_manager)
        image = m_resource_manager->load_image(path);
    // A failed load is stored too, as a null pointer, so later calls get null without trying again
    // until clear_images().
    if (!no_cache)
        m_images[path] = image;
    return image;
}

std::shared_ptr<AnimationData> SkinImageCache::animation_data(Vorn::Image& image, bool no_cache)
{
    // Without a path there is no key: stored under the empty string, unrelated images would share
    // one frame table.
    if (image.mFilePath.empty())
        return std::make_shared<AnimationRegularData>(image);
    std::lock_guard lock(m_mutex);
    if (const auto cached = m_animations.find(image.mFilePath); cached != m_animations.end())
        return cached->second;
    if (auto data = precomputed(image.mFilePath, no_cache))
        return data;
    auto data = std::make_shared<AnimationRegularData>(image);
    if (!no_cache)
        m_animations[image.mFilePath] = data;
    return data;
}

std::shared_ptr<AnimationData> SkinImageCache::animation_data_by_path(const std::string& path, bool no_cache)
{
    std::lock_guard lock(m_mutex);
    if (const auto cached = m_animations.find(path); cached != m_animations.end())
        return cached->second;
    if (auto data = precomputed(path, no_cache))
        return data;
    // The picture is needed here only for its cels, so passing true keeps it out of m_images.
    const std::shared_ptr<Vorn::MemoryImage> image = image_by_path(path, true);
    return image ? animation_data(*image, no_cache) : nullptr;
}

void SkinImageCache::clear_images()
{
    std::lock_guard lock(m_mutex);
    m_images.clear();
}

void SkinImageCache::clear_animations()
{
    std::lock_guard lock(m_mutex);
    m_animations.clear();
}

std::shared_ptr<AnimationData> SkinImageCache::precomputed(const std::string& path, bool no_cache)
{
    // The callers already hold m_mutex when this writes to m_animations.
    auto data = std::make_shared<AnimationOptimizedData>();
    if (!data->load(AnimationData::data_file_name(path)))
        return nullptr;
    if (!no_cache)
        m_animations[path] = data;
    return data;
}

} // namespace vantr::lumora
