#pragma once

#include "lumora/gui/SkinImageCache.h"

#include "vantr/Dimensions2.h"
#include "vantr/Point2.h"

#include "framework/graphics/Color.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Vorn {
class Font;
class Image;
class MemoryImage;
}

namespace vantr::lumora {

class AnimationData;
class ResourceManager;

// A skin: the XML file that lays out the screens. Controls read positions,
// sizes, colours, numbers, flags and strings from it by element path and
// attribute, and their texts from its text table. Every typed read asks the
// live properties first: a value held there for the path and attribute
// wins, and a value taken from the skin is registered there as the
// property's default, so that a developer sees and changes it while the
// game runs. Failures of the readers are reported and thrown as runtime
// errors; points, sizes and colours fall back to zeros instead.
class Skin
{
public:
    using Substitutions = std::map<std::wstring, std::wstring>;

    // The main skin (`common` clear) first reads the resource list and its
    // language variant. A file that cannot be opened leaves its table empty.
    Skin(ResourceManager* resource_manager, const std::string& skin_file, const std::string& language,
         const std::string& text_file, bool common);
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    // Attributes "position", "dimensions", "offset" and "color".
    math::Point2<int> position(const std::string& path);
    math::Dimensions2<int> dimensions(const std::string& path);
    math::Point2<int> offset(const std::string& path);
    Vorn::Color color(const std::string& path);

    float float_value(const std::string& path, const std::string& attribute);
    float float_value_or(const std::string& path, const std::string& attribute, float default_value);
    // Read as a float and truncated toward zero.
    int int_value(const std::string& path, const std::string& attribute);
    int int_value_or(const std::string& path, const std::string& attribute, int default_value);
    // True only for "true" in any case; false when absent.
    bool bool_value(const std::string& path, const std::string& attribute);
    std::string string(const std::string& path, const std::string& attribute);
    bool string_if_exists(const std::string& path, const std::string& attribute, std::string& out);
    // `key` is path + "/@" + attribute.
    bool value_exist(const std::string& key);
    bool value_exist(const std::string& path, const std::string& attribute);
    // The skin's own text, without the live properties; empty when absent.
    std::string raw_string(const std::string& path, const std::string& attribute) const;

    // The text of the key, or the key itself: a missing text shows on screen.
    std::wstring text(const std::string& key) const;
    // The text with every placeholder of the map (in the map's order)
    // replaced; a replacement is never searched for its own placeholder.
    std::wstring text_with(const std::string& key, const Substitutions& substitutions) const;
    bool text_exist(const std::string& key) const;
    bool has_text(const std::string& key) const;

    // Resources by id of the resource manager; `image` and `font` throw
    // when the id has none, the find forms answer null.
    Vorn::MemoryImage* image(const std::string& id) const;
    Vorn::MemoryImage* find_image(const std::string& id) const;
    Vorn::Font* font(const std::string& id) const;
    Vorn::Font* find_font(const std::string& id) const;
    // The font named by the attribute "id" at the path; null without one.
    Vorn::Font* path_font(const std::string& path);
    // Loads the group unless it is loaded; a failure is logged and thrown
    // with the resource manager's text.
    bool load_resources(const std::string& group);

    // Images by file path and animation frame tables, cached per path (the
    // level-loading worker uses them too). `no_cache` loads afresh and keeps
    // nothing, for throwaway pictures.
    std::string image_path(const std::string& path);
    std::shared_ptr<Vorn::MemoryImage> path_image(const std::string& path, bool no_cache = false);
    std::shared_ptr<Vorn::MemoryImage> image_by_path(const std::string& file_path, bool no_cache = false);
    std::shared_ptr<AnimationData> animation_data(Vorn::Image& image, bool no_cache = false);
    std::shared_ptr<AnimationData> animation_data_by_path(const std::string& file_path, bool no_cache = false);
    // Images still held by controls stay alive.
    void clear_image_cache();
    // Frame data is worked out again, from the images as they are then.
    void clear_animation_cache();

    bool common() const noexcept { return m_common; }
    const std::string& language() const noexcept { return m_language; }
    const std::map<std::string, std::wstring>& values() const noexcept { return m_values; }

private:
    // The text the live properties hold for the attribute, taken over from
    // the other manager first; nothing when they hold none.
    std::optional<std::string> held_text(const std::string& path, const std::string& attribute);
    // Two numbers: the held property's, else the skin's (registered).
    math::Point2<int> pair_value(const std::string& path, const std::string& attribute);
    // Registers the skin's value as the property's default.
    void register_default(const std::string& path, const std::string& attribute, const std::string& text);
    // The float of the live property or the skin; nothing when the skin's
    // text does not read (a property that does not read is a failure).
    std::optional<float> read_float(const std::string& path, const std::string& attribute);

    bool m_common;
    std::map<std::string, std::wstring> m_values;
    std::map<std::string, std::wstring> m_texts;
    std::string m_language;
    ResourceManager* m_resource_manager;
    SkinImageCache m_cache;
};

// Replaces the main skin by one built from the current skin settings.
void create_skin(ResourceManager* resource_manager);
// Replaces the common skin (common skin file, no texts).
void create_common_skin(ResourceManager* resource_manager);
void destroy_skin();
// Null before they are created.
Skin* skin();
Skin* common_skin();

} // namespace vantr::lumora
