#pragma once

#include <map>
#include <memory>
#include <string>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::core {
class ObjsDataReader;
}

namespace vantr::game::gui {

// One owner's images by name: a screen, a panel or the level desktop each
// hold one, so images stay loaded exactly as long as their owner lives. A
// name that failed to load stays failed in this cache (an empty entry);
// another cache tries again.
class ImageCache
{
public:
    using Image = std::shared_ptr<Vorn::MemoryImage>;

    ImageCache() = default;
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // Object images come from the level's catalogue reader.
    void set_objs_data_reader(core::ObjsDataReader* reader) { m_reader = reader; }

    // By file name without extension, through the main skin but outside its
    // cache. `report` logs where a first load looked and what it found.
    Image load_image(const std::string& file_name, bool report = false);
    // Needs the catalogue reader.
    Image obj_image(const std::string& object_name);
    // From "data/@objects_images_folder" + "/shadows/".
    Image shadow_image(const std::string& name);

    bool contains(const std::string& file_name) const;
    void forget(const std::string& file_name);
    // Stores an image under its own name (its file path); an empty one is refused.
    void add(const Image& image);
    void clear();

private:
    std::map<std::string, Image> m_files;
    core::ObjsDataReader* m_reader = nullptr;
    std::map<std::string, Image> m_objects;
    std::map<std::string, Image> m_shadows;
};

} // namespace vantr::game::gui
