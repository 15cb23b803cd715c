#pragma once

#include "gui/render/BasicGameRenderer.h"
#include "logic/PlacePosition.h"
#include "lumora/gui/AnimationSpot.h"

#include <memory>
#include <string>

namespace vantr::game::logic {
struct PresentationData;
}

namespace vantr::game::gui {

class GameDesktop;

// One run of an object's animation at its place, in the place's plane and
// draw level; it follows the place when the scene scrolls.
class AnimationRenderer : public BasicGameRenderer
{
public:
    // `play_time` 0: the spot's own frame time.
    AnimationRenderer(GameDesktop& desktop, const std::string& presentation, const logic::PlacePosition& position,
                      float play_time);

    bool finished() const override;
    void draw(Vorn::Graphics& graphics) override;
    void update(float seconds) override;
    bool drawn_while_paused() const override { return true; }

    math::Point2<int> spot_position() const { return m_spot.position(); }

private:
    logic::PlacePosition m_position;
    std::shared_ptr<const logic::PresentationData> m_presentation;
    lumora::AnimationSpot m_spot;
};

} // namespace vantr::game::gui
