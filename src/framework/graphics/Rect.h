#pragma once

namespace Vorn {

// Integer rectangle: position and size, signed 32-bit.
class Rect
{
public:
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;

    Rect() = default;
    Rect(int x, int y, int width, int height) : mX(x), mY(y), mWidth(width), mHeight(height) {}

    // The overlap of both rectangles. A negative overlap gives (0, 0, 0, 0);
    // an overlap of exactly 0 (touching edges) keeps its position.
    Rect Intersection(const Rect& other) const;

    bool operator==(const Rect&) const = default;
};

} // namespace Vorn
