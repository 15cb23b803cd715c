#pragma once

#include "gui/render/BasicGameRenderer.h"
#include "vantr/Point2.h"

#include <memory>
#include <string>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::gui {

class DisappearanceByBrushRenderer;
class GameDesktop;
class ObjRenderer;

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

// The brush take effect of the skin element at `skin_path` over the taken
// object's current picture: the stroke and its brush, both added to the
// desktop (the stroke first).
void make_brush_take_effect(GameDesktop& desktop, ObjRenderer& renderer, const std::string& skin_path);

} // namespace vantr::game::gui
