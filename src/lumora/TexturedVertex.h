#pragma once

#include "vantr/Point2.h"

#include <iosfwd>

namespace vantr::lumora {

// A destination point and the source point it shows, the latter as
// fractions of the source image: (0, 0) its top-left, (1, 1) its
// bottom-right corner.
struct TexturedVertex
{
    math::Point2<float> point;
    math::Point2<float> texture;

    TexturedVertex() = default;
    TexturedVertex(float x, float y, float u, float v) : point(x, y), texture(u, v) {}
};

// "pixel = (x; y)   texel = (u; v)", for diagnostics.
std::ostream& operator<<(std::ostream& out, const TexturedVertex& vertex);

} // namespace vantr::lumora
