#pragma once

#include "gui/scene/ByAlphaParams.h"
#include "vantr/Point2.h"

#include <memory>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::game::gui {

// An image fading out: its alpha sinks by the speed until it falls to the
// destination alpha (at least 0).
class DisappearanceByAlpha
{
public:
    DisappearanceByAlpha(std::shared_ptr<Vorn::MemoryImage> image, float alpha, const ByAlphaParams& params);

    void update(float seconds);
    bool finished() const { return m_alpha <= m_params.alpha_dst; }
    // The whole image at `point` at the current alpha.
    void draw(Vorn::Graphics& graphics, const math::Point2<int>& point) const;

    float alpha() const { return m_alpha; }

private:
    std::shared_ptr<Vorn::MemoryImage> m_image;
    float m_alpha;
    ByAlphaParams m_params;
};

} // namespace vantr::game::gui
