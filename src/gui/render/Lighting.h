#pragma once

#include "gui/app/ImageCache.h"
#include "vantr/Point2.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::game::logic {
class MaterialObj;
}

namespace vantr::game::gui {

class GameDesktop;

// The level's darkening and light-source layer, drawn over the scene's
// planes and under the blots, the panel and the overlay renderers. Lit
// objects, light points and the carried torch cut their light into it.
// On a destination that can multiply (the display's surfaces), with 3D
// acceleration chosen, the level's darkening image is multiplied onto the
// scene and lights are added into it; otherwise the alpha darkening image
// is blended and lights clear its alpha. The layer is rebuilt on change
// only.
class Lighting
{
public:
    enum Path
    {
        kHardware = 0,
        kSoftware = 1,
    };

    // Loads the alpha darkening image.
    explicit Lighting(GameDesktop& desktop);
    virtual ~Lighting();
    Lighting(const Lighting&) = delete;
    Lighting& operator=(const Lighting&) = delete;

    // The level's darkening image by path; empty or missing: no darkness.
    virtual void set_darkening(const std::string& image_path);
    virtual void draw(Vorn::Graphics& graphics);
    // A light source's image is stamped at each point.
    virtual void add_light_point(const math::Point2<int>& point);
    virtual void remove_light_point(const math::Point2<int>& point);
    // The level's objects were created or restored: their light sources count.
    virtual void on_init_game_objs();
    virtual void on_light_source_changed(const logic::MaterialObj& obj);

    bool has_darkening() const { return m_original[kHardware] != nullptr; }
    Path path() const { return m_path; }
    // The layer as last drawn: the lit one, or the torch one while the
    // torch burns.
    const std::shared_ptr<Vorn::MemoryImage>& layer() const { return m_shown; }
    std::size_t light_source_count() const { return m_sources.size(); }

private:
    struct Source
    {
        std::weak_ptr<logic::MaterialObj> obj;
        math::Point2<int> top_left;
    };

    void rebuild();
    // The path the next draw on `graphics` takes.
    Path path_for(Vorn::Graphics& graphics) const;
    bool sources_moved();
    bool lit(const logic::MaterialObj& obj) const;
    std::shared_ptr<Vorn::MemoryImage> light_image(const logic::MaterialObj& obj);
    math::Point2<int> light_position(const logic::MaterialObj& obj);
    void apply(Vorn::MemoryImage& layer, Vorn::MemoryImage& light, const math::Point2<int>& top_left) const;
    void apply_at_centre(Vorn::MemoryImage& layer, const math::Point2<int>& centre);

    GameDesktop& m_desktop;
    Path m_path = kSoftware;
    std::shared_ptr<Vorn::MemoryImage> m_original[2];
    std::shared_ptr<Vorn::MemoryImage> m_lit;
    std::shared_ptr<Vorn::MemoryImage> m_torch;
    // Where the torch's light was cut into m_torch; unset once m_lit is new.
    std::optional<math::Point2<int>> m_torch_at;
    std::shared_ptr<Vorn::MemoryImage> m_shown;
    ImageCache m_images;
    std::vector<Source> m_sources;
    std::vector<math::Point2<int>> m_points;
};

} // namespace vantr::game::gui
