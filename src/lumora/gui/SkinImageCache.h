#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Vorn {
class Image;
class MemoryImage;
}

namespace vantr::lumora {

class AnimationData;
class ResourceManager;

// The images a skin loads by file path and the animation frame tables of
// images, each kept per path so that every control showing a picture shares
// one image and a costly frame table is built once. A path that did not
// load is remembered as empty. The level-loading worker uses the cache
// beside the main thread: one lock guards both tables, held while a missing
// entry is loaded so that a path is loaded only once.
class SkinImageCache
{
public:
    // Images load through the manager's language-aware loader; without a
    // manager nothing loads.
    explicit SkinImageCache(ResourceManager* resource_manager);
    ~SkinImageCache();
    SkinImageCache(const SkinImageCache&) = delete;
    SkinImageCache& operator=(const SkinImageCache&) = delete;

    // The language's copy of the file when there is one, else the file;
    // `no_cache` loads afresh and keeps nothing.
    std::shared_ptr<Vorn::MemoryImage> image_by_path(const std::string& path, bool no_cache);
    // The frame table of the image's "_anim.dat" file, else of its cels. An
    // image made in memory gets a fresh table every time.
    std::shared_ptr<AnimationData> animation_data(Vorn::Image& image, bool no_cache);
    // As above for an image file, which is loaded only when it has no
    // "_anim.dat" file; none when it cannot be loaded.
    std::shared_ptr<AnimationData> animation_data_by_path(const std::string& path, bool no_cache);
    void clear_images();
    void clear_animations();

private:
    // The precomputed table of the path's "_anim.dat" file, or none.
    std::shared_ptr<AnimationData> precomputed(const std::string& path, bool no_cache);

    ResourceManager* m_resource_manager;
    std::recursive_mutex m_mutex;
    std::map<std::string, std::shared_ptr<Vorn::MemoryImage>> m_images;
    std::map<std::string, std::shared_ptr<AnimationData>> m_animations;
};

} // namespace vantr::lumora
