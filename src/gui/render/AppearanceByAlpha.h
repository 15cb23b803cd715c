#pragma once

#include "gui/render/DisappearanceByAlphaParams.h"
#include "gui/render/ElementDisappearance.h"

#include <memory>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::gui {

// An image fading in: its alpha grows by the speed up to 255 and the
// effect is over at `alpha_dst` (never, when that lies above 255).
class AppearanceByAlpha : public ElementDisappearance
{
public:
    AppearanceByAlpha(std::shared_ptr<Vorn::MemoryImage> image, float alpha, const DisappearanceByAlphaParams& params);

    void update(float dt) override;
    void draw(Vorn::Graphics& graphics, const math::Point2<int>& at) override;
    void draw(Vorn::Graphics& graphics, const math::Point2<float>& at) override;
    bool finished() const override;

    float alpha() const { return m_alpha; }
    const std::shared_ptr<Vorn::MemoryImage>& image() const { return m_image; }
    const DisappearanceByAlphaParams& params() const { return m_params; }

protected:
    std::shared_ptr<Vorn::MemoryImage> m_image;
    float m_alpha;
    DisappearanceByAlphaParams m_params;
};

} // namespace vantr::game::gui
