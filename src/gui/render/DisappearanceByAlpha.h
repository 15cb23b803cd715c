#pragma once

#include "gui/render/AppearanceByAlpha.h"

namespace vantr::game::gui {

// An image fading out: its alpha falls by the speed down to 0 and the
// effect is over at `alpha_dst` (at once when it starts below that).
class DisappearanceByAlpha : public AppearanceByAlpha
{
public:
    using AppearanceByAlpha::AppearanceByAlpha;

    void update(float dt) override;
    bool finished() const override;
};

} // namespace vantr::game::gui
