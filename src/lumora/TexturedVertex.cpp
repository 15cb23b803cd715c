/*
 * Prints a vertex as one piece of text without a line end, and returns the stream so that output
 * can be chained.
 */
#include "lumora/TexturedVertex.h"

#include <ostream>

namespace vantr::lumora {

std::ostream& operator<<(std::ostream& out, const TexturedVertex& vertex)
{
    return out << "pixel = (" << vertex.point.x << "; " << vertex.point.y << ")   texel = (" << vertex.texture.x
               << "; " << vertex.texture.y << ")";
}

} // namespace vantr::lumora
