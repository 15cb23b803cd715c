#pragma once

#include <memory>
#include <vector>

namespace vantr::game::gui {

struct BrushParams;

// A brush precomputed as the pixels it covers around its centre, for
// previews: offsets in x-major order, y ascending within each x, and only
// pixels of a positive alpha.
struct BrushMask
{
    struct Entry
    {
        int x = 0;
        int y = 0;
        int alpha = 0;
    };
    std::vector<Entry> entries;
};

std::shared_ptr<BrushMask> create_brush_mask(const BrushParams& params);

} // namespace vantr::game::gui
