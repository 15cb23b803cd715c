#pragma once

namespace Vorn {

// An integer rectangle: the clip rectangle of a strip.
struct RasterRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

} // namespace Vorn
