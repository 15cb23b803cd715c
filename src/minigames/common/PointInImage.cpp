#include "minigames/common/PointInImage.h"

#include "framework/graphics/Image.h"

namespace vantr::minigames {

bool point_in_image(const math::Point2<int>& point, const Vorn::Image& image)
{
    // Compared unsigned, so that a negative coordinate is out of range too.
    return unsigned(point.x) < unsigned(image.GetWidth()) && unsigned(point.y) < unsigned(image.GetHeight());
}

} // namespace vantr::minigames
