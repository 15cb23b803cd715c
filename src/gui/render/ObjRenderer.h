#pragma once

#include "gui/render/ObjDrawer.h"
#include "gui/render/BasicObjRenderer.h"
#include "logic/PlacePosition.h"

#include <limits>
#include <memory>
#include <string>

namespace vantr::lumora {
class AnimationSpot;
}

namespace Vorn {
class Image;
}

namespace vantr::game::logic {
class Shape;
}

namespace vantr::game::gui {

// Draws one material object of the level: its current presentation and
// shadow through its drawer, the flame of a lit light source and the
// sparkles of a tip; tells the logic when a one-shot animation has played.
// Its drawer's shape is the logic's click test of the object.
class ObjRenderer : public BasicObjRenderer
{
public:
    ObjRenderer(GameDesktop* desktop, std::weak_ptr<logic::MaterialObj> obj);
    ~ObjRenderer() override;

    void draw(Vorn::Graphics& graphics) override;
    // The shadow.
    void draw_underlay(Vorn::Graphics& graphics) override;
    void update(float seconds) override;

    virtual std::shared_ptr<logic::Shape> shape() const;
    // Builds every picture the object can show on its visible positions.
    // Runs on the level loading worker thread, before the level starts.
    virtual void create_images_cache();
    // Sparkles the object a few times; a hidden object passes the tip to the
    // dynamic object that holds it.
    virtual void start_tip_lights();

    // The picture drawn now and its top-left corner, screen pixels; none
    // while the object is not drawn. Lessons leave it undarkened.
    virtual std::shared_ptr<Vorn::Image> current_image() const;
    virtual math::Point2<float> current_position() const;

    ObjDrawer& drawer() { return m_drawer; }

private:
    void set_up_fire(const std::string& presentation, const logic::MaterialObj& obj);
    void place_fire(float seconds, const logic::MaterialObj& obj);
    void run_tip_lights();

    ObjDrawer m_drawer;
    std::shared_ptr<logic::Shape> m_shape;
    std::string m_last_presentation;
    logic::PlacePosition m_last_position;
    std::shared_ptr<lumora::AnimationSpot> m_fire_spot;
    unsigned m_tip_lights_left = 0;
    float m_next_tip_light_time = std::numeric_limits<float>::infinity();
};

} // namespace vantr::game::gui
