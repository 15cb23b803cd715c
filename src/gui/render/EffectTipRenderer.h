#pragma once

#include "gui/render/EffectRendererSimple.h"
#include "lumora/gui/AnimationFrame.h"

#include <functional>
#include <memory>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::gui {

// Stars on the outline of a hinted object spreading outward from its box's
// centre. They follow where the object's drawer draws and end with the
// object's renderer.
class EffectTipRenderer : public EffectRendererSimple
{
public:
    using Follow = std::function<math::Point2<float>()>;

    // `drawer_position` is asked only while `owner` lives.
    EffectTipRenderer(GameDesktop& desktop, EffectTimeline stars, std::weak_ptr<const void> owner,
                      Follow drawer_position);

    bool finished() const override;
    void update(float seconds) override;

private:
    std::weak_ptr<const void> m_owner;
    Follow m_drawer_position;
    math::Point2<float> m_position;
};

// The tip effect of the object renderer `owner`, whose drawer drew `frame`
// of `image` at `drawer_position()`; null `frame`: the drawer has drawn no
// presentation. Empty (logged) when the renderer is gone or without a frame;
// the caller adds it to the desktop.
std::shared_ptr<EffectTipRenderer> make_tip_effect(GameDesktop& desktop,
                                                   const std::shared_ptr<Vorn::MemoryImage>& image,
                                                   const lumora::AnimationFrame* frame,
                                                   std::weak_ptr<const void> owner,
                                                   EffectTipRenderer::Follow drawer_position);

} // namespace vantr::game::gui
