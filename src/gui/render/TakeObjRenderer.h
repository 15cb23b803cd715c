#pragma once

#include "gui/render/EffectRendererSimple.h"
#include "gui/render/SceneFollow.h"
#include "logic/GamePacketClient.h"
#include "logic/PlacePosition.h"
#include "lumora/gui/AnimationFrame.h"

#include <memory>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::gui {

// A taken object fading out with stars on its outline. It follows its place
// when the scene scrolls and holds back the end of the level while it lives.
class TakeObjRenderer : public EffectRendererSimple
{
public:
    // `position` is where the object's drawer drew it; `frame` the part of
    // `image` it showed.
    TakeObjRenderer(GameDesktop& desktop, EffectTimeline stars, std::shared_ptr<Vorn::MemoryImage> image,
                    const lumora::AnimationFrame& frame, const logic::PlacePosition& place,
                    const math::Point2<float>& position);

    bool finished() const override;
    void draw(Vorn::Graphics& graphics) override;
    void update(float seconds) override;

    float alpha() const { return m_alpha; }
    const math::Point2<float>& position() const { return m_follow.position(); }

private:
    std::shared_ptr<Vorn::MemoryImage> m_image;
    lumora::AnimationFrame m_frame;
    SceneFollow m_follow;
    float m_alpha = 255;
    logic::GamePacketClient m_client;
};

// The take effect of the object drawn at `position` with `frame` of `image`;
// the caller adds it to the desktop.
std::shared_ptr<TakeObjRenderer> make_take_obj_effect(GameDesktop& desktop,
                                                      const std::shared_ptr<Vorn::MemoryImage>& image,
                                                      const lumora::AnimationFrame& frame,
                                                      const math::Point2<float>& position,
                                                      const logic::PlacePosition& place);

} // namespace vantr::game::gui
