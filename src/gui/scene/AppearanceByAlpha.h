#pragma once

#include "gui/scene/ByAlphaParams.h"
#include "vantr/Point2.h"

#include <memory>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::game::gui {

// An image fading in: its alpha rises by the speed until it reaches the
// destination alpha (at most 255).
class AppearanceByAlpha
{
public:
    AppearanceByAlpha(std::shared_ptr<Vorn::MemoryImage> image, float alpha, const ByAlphaParams& params);

    void update(float seconds);
    bool finished() const { return m_alpha >= m_params.alpha_dst; }
    // The whole image at `point` at the current alpha.
    void draw(Vorn::Graphics& graphics, const math::Point2<int>& point) const;

    float alpha() const { return m_alpha; }
    const ByAlphaParams& params() const { return m_params; }

private:
    std::shared_ptr<Vorn::MemoryImage> m_image;
    float m_alpha;
    ByAlphaParams m_params;
};

} // namespace vantr::game::gui
