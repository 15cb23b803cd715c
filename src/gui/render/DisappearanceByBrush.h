#pragma once

#include "gui/render/BrushEffect.h"
#include "gui/render/DisappearanceByBrushParams.h"
#include "gui/render/ElementDisappearance.h"

#include <memory>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::gui {

// An element wiped away by a brush along a recorded path. With a second
// image (the object over its outline) that image first fades in over the
// first, then both are wiped together; without one the brush starts at once.
class DisappearanceByBrush : public ElementDisappearance
{
public:
    DisappearanceByBrush(std::shared_ptr<Vorn::MemoryImage> image, std::shared_ptr<Vorn::MemoryImage> image_appear,
                         const DisappearanceByBrushParams& params);

    void update(float dt) override;
    void draw(Vorn::Graphics& graphics, const math::Point2<int>& at) override;
    void draw(Vorn::Graphics& graphics, const math::Point2<float>& at) override;
    // The brush sprite over the brush's point while it wipes.
    void draw_top(Vorn::Graphics& graphics, const math::Point2<float>& at, bool integer) override;
    bool finished() const override;

    // 0 while the second image fades in, 1 while the brush wipes.
    int stage() const { return m_stage; }
    float image_appear_alpha() const { return m_image_appear_alpha; }
    const BrushEffect& brush() const { return m_brush; }

private:
    void start_brushing();
    void draw_fading(Vorn::Graphics& graphics, float x, float y, bool integer);

    std::shared_ptr<Vorn::MemoryImage> m_image;
    std::shared_ptr<Vorn::MemoryImage> m_image_appear;
    std::shared_ptr<Vorn::MemoryImage> m_brush_sprite;
    DisappearanceByBrushParams m_params;
    BrushEffect m_brush;
    int m_stage = 0;
    float m_image_appear_alpha = 0.0f;
};

} // namespace vantr::game::gui
