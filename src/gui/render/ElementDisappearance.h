#pragma once

#include "vantr/Point2.h"

namespace Vorn {
class Graphics;
}

namespace vantr::game::gui {

// An effect that makes one image appear at or vanish from a place. Its
// owner updates it every frame, draws it at the element's place and drops
// it once it reports finished; the effect owns its images.
class ElementDisappearance
{
public:
    virtual ~ElementDisappearance() = default;

    virtual void update(float dt) = 0;
    virtual void draw(Vorn::Graphics& graphics, const math::Point2<int>& at) = 0;
    virtual void draw(Vorn::Graphics& graphics, const math::Point2<float>& at) = 0;
    // A pass drawn after every element (at truncated coordinates when
    // `integer`); nothing by default.
    virtual void draw_top(Vorn::Graphics& graphics, const math::Point2<float>& at, bool integer);
    virtual bool finished() const = 0;
};

} // namespace vantr::game::gui
