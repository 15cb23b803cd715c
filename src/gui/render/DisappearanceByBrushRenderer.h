#pragma once

#include "gui/render/BrushEffect.h"
#include "gui/render/BasicGameRenderer.h"
#include "vantr/Point2.h"

#include <memory>
#include <string>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::gui {

class GameDesktop;

// A taken object's picture wiped away by a brush stroke replayed from a
// brush data file, in the object's place in the draw order.
class DisappearanceByBrushRenderer : public BasicGameRenderer
{
public:
    // `position`: the top-left where the object's picture was drawn.
    DisappearanceByBrushRenderer(GameDesktop& desktop, int plane, int level,
                                 const std::shared_ptr<Vorn::MemoryImage>& image, const math::Point2<float>& position,
                                 const std::string& brush_data, float playing_time);

    bool finished() const override;
    void draw(Vorn::Graphics& graphics) override;
    void update(float seconds) override;
    bool drawn_while_paused() const override { return true; }

    // Where the brush is on its stroke, screen pixels.
    math::Point2<float> brush_point() const;

private:
    math::Point2<float> m_position;
    BrushEffect m_brush;
};

} // namespace vantr::game::gui
