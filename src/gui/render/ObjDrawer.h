#pragma once

#include "logic/TextureQuad.h"
#include "vantr/Box2.h"
#include "vantr/Point2.h"
#include "lumora/gui/AnimationFrame.h"
#include "lumora/gui/AnimationSpot.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::lumora {
class AnimationData;
}

namespace vantr::game::logic {
struct PresentationData;
}

namespace vantr::game::gui {

class DrawerSource;
class GameDesktop;
class ObjShape;
class RainDrawer;

// One level object's pictures: each presentation it shows, recoloured,
// shrunk or warped once for the drawing parameters of its place, then drawn
// still, animated, scrolling or as rain; its shadow, its outline and the
// pixel-exact hit test the level logic clicks with. The level loading
// worker prepares the pictures before the first frame; after that only the
// main thread uses the drawer.
class ObjDrawer
{
public:
    using Image = std::shared_ptr<Vorn::MemoryImage>;
    using Params = logic::TextureQuad;
    // One frame of a presentation: where its picture is drawn relative to
    // the drawer's position, and its pixels inside the prepared image.
    using Frame = lumora::AnimationFrame;

    struct PresentationCache
    {
        std::string name;
        std::shared_ptr<logic::PresentationData> presentation_data;
        Params params;
        // One frame of the source image; 0 without frame data.
        float frame_width = 0;
        float frame_height = 0;
        // The source recoloured at full size: rebuilds recolour into it.
        Image image_full;
        // image_full, or its copy shrunk for a picture shown small.
        Image image_recoloured;
        // What is drawn and hit: the recoloured image or its warped copy.
        Image image_cache;
        // The presentation's junction point inside image_cache.
        math::Point2<float> offset;
        std::vector<Image> contours_frames;
        lumora::AnimationSpot spot;
        std::vector<math::Box2<int>> frames_visible_boxes;
        std::shared_ptr<lumora::AnimationData> animation_orig_data;

        Frame frame(int index) const;
        Frame current_frame() const;
        int current_frame_index() const;
    };

    // Reads the running level's catalogue and images.
    explicit ObjDrawer(GameDesktop* desktop);
    explicit ObjDrawer(std::shared_ptr<DrawerSource> source);
    ~ObjDrawer();
    ObjDrawer(const ObjDrawer&) = delete;
    ObjDrawer& operator=(const ObjDrawer&) = delete;

    // Empty when the catalogue has no such presentation. Also run by the
    // level loading worker.
    std::shared_ptr<PresentationCache> presentation_cache(const std::string& name, const Params& params);
    // `point` is the object's place point in level coordinates.
    void draw(Vorn::Graphics& graphics, const std::string& name, const math::Point2<float>& point,
              const Params& params, bool draw_contour);
    // `point` is already moved by the shadow's junction point.
    void draw_shadow(Vorn::Graphics& graphics, const std::string& shadow_name, const math::Point2<float>& point,
                     const Params& params);
    void update(float seconds);
    // The shape is invalid until the next draw.
    void reset();
    void clear_caches();

    std::shared_ptr<ObjShape> create_shape();
    Image current_image() const;
    PresentationCache* presentation_curr_data() const { return m_presentation_last; }
    const math::Point2<float>& position() const { return m_position; }

    bool is_valid() const;
    math::Box2<float> bounds() const;
    math::Box2<float> visible_box();
    bool contains(const math::Point2<float>& point) const;
    math::Point2<float> image_point_to_screen(const math::Point2<float>& point) const;

    // How far a cyclic presentation has scrolled: 0 up to 1.
    float cycle_phase() const { return m_cycle_phase; }
    const std::shared_ptr<RainDrawer>& rain_drawer() const { return m_rain_drawer; }

private:
    void build_images(PresentationCache& cache, const Params& params);
    void draw_usual(Vorn::Graphics& graphics, PresentationCache& cache);
    void draw_cyclic(Vorn::Graphics& graphics, PresentationCache& cache);
    void draw_rain(Vorn::Graphics& graphics, PresentationCache& cache);
    void draw_contour(Vorn::Graphics& graphics, PresentationCache& cache);
    void build_contours(PresentationCache& cache);
    void build_visible_boxes(PresentationCache& cache);

    std::shared_ptr<DrawerSource> m_source;
    std::map<std::string, std::shared_ptr<PresentationCache>> m_caches;
    PresentationCache* m_presentation_last = nullptr;
    bool m_drawn = false;
    math::Point2<float> m_position;
    std::string m_shadow_name;
    Params m_shadow_params;
    Image m_shadow_image;
    lumora::AnimationSpot m_shadow_spot;
    float m_cycle_phase = 0;
    std::shared_ptr<RainDrawer> m_rain_drawer;
};

} // namespace vantr::game::gui
