#include "gui/render/BrushMask.h"

#include "gui/render/BrushParams.h"

#include <cmath>

namespace vantr::game::gui {

std::shared_ptr<BrushMask> create_brush_mask(const BrushParams& params)
{
    auto mask = std::make_shared<BrushMask>();
    // One pixel beyond the radius on each side, so the rim is never cut.
    const int reach = static_cast<int>(params.size / 2.0f) + 1;
    const auto side = static_cast<std::size_t>(2 * reach + 1);
    mask->entries.reserve(side * side);
    for (int x = -reach; x <= reach; ++x) {
        for (int y = -reach; y <= reach; ++y) {
            const int alpha = static_cast<int>(params.alpha_at(std::sqrt(static_cast<float>(x * x + y * y))));
            if (alpha > 0)
                mask->entries.push_back({x, y, alpha});
        }
    }
    return mask;
}

} // namespace vantr::game::gui
