#pragma once

#include "gui/render/EffectRendererSimple.h"
#include "gui/render/SceneFollow.h"

#include <functional>
#include <memory>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::gui {

// Stars rising from the outline of an object that opens and sparkling
// inside it. It follows its place while the scene scrolls; its end is told
// through the completion callback as it is destroyed.
class OpenObjRenderer : public EffectRendererSimple
{
public:
    OpenObjRenderer(GameDesktop& desktop, EffectTimeline stars, const logic::PlacePosition& place,
                    const math::Point2<float>& position, std::function<void()> on_complete);
    ~OpenObjRenderer() override;
    OpenObjRenderer(const OpenObjRenderer&) = delete;
    OpenObjRenderer& operator=(const OpenObjRenderer&) = delete;

    void update(float seconds) override;

private:
    SceneFollow m_follow;
    std::function<void()> m_on_complete;
};

// The open effect over the whole of `image` drawn at `position`; the caller
// adds it to the desktop.
std::shared_ptr<OpenObjRenderer> make_open_obj_effect(GameDesktop& desktop,
                                                      const std::shared_ptr<Vorn::MemoryImage>& image,
                                                      const math::Point2<float>& position,
                                                      const logic::PlacePosition& place,
                                                      std::function<void()> on_complete);

} // namespace vantr::game::gui
