#pragma once

#include "gui/level/BasicGameRenderer.h"
#include "vantr/Point2.h"

#include <memory>
#include <string>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::gui {

class DisappearanceByBrushRenderer;
class GameDesktop;

// The brush picture on the tip of a disappearance stroke, drawn over every
// object of the plane.
class BrushRenderer : public BasicGameRenderer
{
public:
    BrushRenderer(GameDesktop& desktop, int plane, std::weak_ptr<DisappearanceByBrushRenderer> disappearance,
                  std::shared_ptr<Vorn::MemoryImage> image, const math::Point2<int>& offset);

    bool finished() const override;
    void draw(Vorn::Graphics& graphics) override;
    void update(float) override {}
    bool drawn_while_paused() const override { return true; }

private:
    std::weak_ptr<DisappearanceByBrushRenderer> m_disappearance;
    std::shared_ptr<Vorn::MemoryImage> m_image;
    math::Point2<int> m_offset;
};

} // namespace vantr::game::gui
