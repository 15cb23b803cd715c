/*
 * Holds a pair of integer coordinates that compares by value.
 */
#pragma once

namespace Vorn {

// Integer point.
class Point
{
public:
    int mX = 0;
    int mY = 0;

    Point() = default;
    Point(int x, int y) : mX(x), mY(y) {}

    bool operator==(const Point&) const = default;
};

} // namespace Vorn
