#pragma once

namespace Vorn {

// Rectangle of doubles: position and size.
class RectD
{
public:
    double mX = 0;
    double mY = 0;
    double mWidth = 0;
    double mHeight = 0;

    RectD() = default;
    RectD(double x, double y, double width, double height) : mX(x), mY(y), mWidth(width), mHeight(height) {}

    // The overlap of both rectangles, by the same rule as Rect::Intersection.
    RectD Intersection(const RectD& other) const;

    bool operator==(const RectD&) const = default;
};

} // namespace Vorn
