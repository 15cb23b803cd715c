#pragma once

namespace Vorn {

// The toolkit's integer rectangle: position and size.
class IntRect
{
public:
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;

    IntRect() = default;
    IntRect(int x, int y, int width, int height) : mX(x), mY(y), mWidth(width), mHeight(height) {}

    // Strict on every edge: rectangles that only touch do not intersect.
    bool Intersects(const IntRect& other) const;
    // The bounding rectangle of both.
    IntRect Union(const IntRect& other) const;

    bool operator==(const IntRect&) const = default;
};

} // namespace Vorn
