#pragma once

#include "gui/render/BasicGameRenderer.h"
#include "vantr/Point2.h"

#include <memory>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::logic {
struct GameActionCreateTooltip;
}

namespace vantr::game::gui {

class AppearanceByAlpha;
class DisappearanceByAlpha;

// An object's tooltip over the scene (action 56): a skinned text tooltip,
// rendered once into an image, that fades in, stays for its life time and
// fades out. It never holds back the end of the level.
class TooltipRenderer : public BasicGameRenderer
{
public:
    TooltipRenderer(GameDesktop& desktop, const logic::GameActionCreateTooltip& tooltip);
    ~TooltipRenderer() override;
    TooltipRenderer(const TooltipRenderer&) = delete;
    TooltipRenderer& operator=(const TooltipRenderer&) = delete;

    bool finished() const override;
    void draw(Vorn::Graphics& graphics) override;
    void update(float seconds) override;
    bool drawn_while_paused() const override { return true; }

    const math::Point2<int>& position() const { return m_position; }
    float life_time() const { return m_life_time; }
    const std::shared_ptr<Vorn::MemoryImage>& image() const { return m_image; }

private:
    std::shared_ptr<Vorn::MemoryImage> m_image;
    math::Point2<int> m_position;
    float m_life_time;
    std::unique_ptr<AppearanceByAlpha> m_appearance;
    std::unique_ptr<DisappearanceByAlpha> m_disappearance;
};

} // namespace vantr::game::gui
