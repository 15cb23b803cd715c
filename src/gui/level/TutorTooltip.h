#pragma once

#include "vantr/lumora/gui/Tooltip.h"

#include <memory>
#include <string>

namespace Vorn {
class Image;
}

namespace vantr::game::gui {

// A tutor's tooltip as its lesson screen sees it: a tooltip that may name a
// region (an image placed at a point of the screen) to be left undarkened,
// the thing the tooltip points at.
class TutorTooltip : public vantr::lumora::Tooltip
{
public:
    struct Region
    {
        int x = 0;
        int y = 0;
        std::shared_ptr<Vorn::Image> image;  // none: nothing is cut
    };

    explicit TutorTooltip(const std::string& skin_path) : Tooltip(skin_path) {}

    void set_region_without_dark(int x, int y, std::shared_ptr<Vorn::Image> image)
    {
        m_region = {x, y, std::move(image)};
    }
    const Region& region_without_dark() const { return m_region; }

private:
    Region m_region;
};

} // namespace vantr::game::gui
