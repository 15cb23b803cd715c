#pragma once

#include "core/Trophy.h"
#include "gui/render/BasicRenderer.h"
#include "gui/render/EffectTimeline.h"
#include "logic/GamePacketClient.h"
#include "vantr/Point2.h"

#include <memory>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::core {
class SingleSession;
}

namespace vantr::game::gui {

// A trophy placed in the trophy room, fading in with stars on its outline.
// Trophies of one group replace one another: of two appearances the one
// with the lower item order ends (action 38). The room's preview of a
// higher item hides a placed one for a frame (action 39).
class TrophyAppearRenderer : public BasicRenderer
{
public:
    TrophyAppearRenderer(core::SingleSession& session, const core::Trophy& trophy, EffectTimeline stars,
                         std::shared_ptr<Vorn::MemoryImage> image, const math::Point2<int>& position, int level,
                         float alpha);

    bool finished() const override { return !m_image; }
    void draw(Vorn::Graphics& graphics) override;
    void update(float seconds) override;

    float alpha() const { return m_alpha; }

private:
    core::Trophy m_trophy;
    std::shared_ptr<Vorn::MemoryImage> m_image;
    float m_alpha;
    math::Point2<int> m_position;
    EffectTimeline m_stars;
    logic::GamePacketClient m_client;
    bool m_skip_frame = false;

    void on_trophy_appear(logic::GameAction& action);
    void on_trophy_check(logic::GameAction& action);
};

// A bought trophy fading in from alpha 0 with the take effect's stars on
// its outline; the trophy room keeps it in its own list.
std::shared_ptr<TrophyAppearRenderer> make_trophy_appear_effect(core::SingleSession& session,
                                                                const core::Trophy& trophy,
                                                                const std::shared_ptr<Vorn::MemoryImage>& image,
                                                                const math::Point2<int>& position, int level);

} // namespace vantr::game::gui
