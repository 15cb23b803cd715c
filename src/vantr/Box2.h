/*
 * Keeps rectangles as four edges rather than as a position and a size, so width and height come
 * from subtraction, and a move has to shift the right and bottom edges as well. The template is
 * only declared in general and defined for int and float, so a box of another element type does
 * not compile. No constructor puts the corners in order: the tests and sizes expect left <= right
 * and top <= bottom from the caller.
 */
#pragma once

#include "vantr/Dimensions2.h"
#include "vantr/Point2.h"

#include <algorithm>

namespace vantr::math {

// An axis-aligned box by its corners; right and bottom are exclusive.
template <class T>
struct Box2;

template <>
struct Box2<int>
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr Box2() = default;
    constexpr Box2(int left_, int top_, int right_, int bottom_)
        : left(left_), top(top_), right(right_), bottom(bottom_)
    {
    }

    static constexpr Box2 from_position_dimensions(const Point2<int>& p, const Dimensions2<int>& d)
    {
        // Position (10, 20) with size 30 by 40 gives the edges 10, 20, 40, 60, so x = 39 is the
        // last column inside.
        return {p.x, p.y, p.x + d.width, p.y + d.height};
    }

    static constexpr Box2 from_position_size(const Point2<int>& p, int width, int height)
    {
        return {p.x, p.y, p.x + width, p.y + height};
    }

    constexpr int lx() const { return right - left; }
    constexpr Dimensions2<int> dimensions() const { return {right - left, bottom - top}; }

    constexpr bool contains(const Point2<int>& p) const
    {
        // Two boxes that share an edge never both contain a point on it, and a box of zero width
        // or height contains none.
        return left <= p.x && p.x < right && top <= p.y && p.y < bottom;
    }

    // Grows the box to cover the given one too; sides only move outwards.
    constexpr void extend(int left_, int top_, int right_, int bottom_)
    {
        // A default box counts as a real one at the origin: extending it by (5, 5, 10, 10) gives
        // (0, 0, 10, 10), not the given box.
        left = std::min(left, left_);
        top = std::min(top, top_);
        right = std::max(right, right_);
        bottom = std::max(bottom, bottom_);
    }

    constexpr void set_position(const Point2<int>& p)
    {
        // The far edges go first, while left and top still hold the old position. Moving a box
        // with left 10 and right 40 to x = 100 adds 90 to right, giving 130, and the width stays
        // 30.
        right += p.x - left;
        bottom += p.y - top;
        left = p.x;
        top = p.y;
    }

    constexpr void set_size(const Dimensions2<int>& d)
    {
        right = left + d.width;
        bottom = top + d.height;
    }

    // An empty result keeps zero size at its left-top.
    constexpr void intersect(const Box2& other)
    {
        left = std::max(left, other.left);
        top = std::max(top, other.top);
        right = std::min(right, other.right);
        bottom = std::min(bottom, other.bottom);
        // Disjoint spans cross over here: 0..10 with 20..30 gives left 20 and right 10, and right
        // is then raised to 20.
        if (right < left)
            right = left;
        if (bottom < top)
            bottom = top;
    }

    friend constexpr bool operator==(const Box2& a, const Box2& b) = default;
};

template <>
struct Box2<float>
{
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    constexpr Box2() = default;
    constexpr Box2(float left_, float top_, float right_, float bottom_)
        : left(left_), top(top_), right(right_), bottom(bottom_)
    {
    }
    // The box from its left-top corner to its right-bottom one.
    constexpr Box2(const Point2<float>& left_top, const Point2<float>& right_bottom)
        : Box2(left_top.x, left_top.y, right_bottom.x, right_bottom.y)
    {
    }

    constexpr float lx() const { return right - left; }
    constexpr float ly() const { return bottom - top; }
    constexpr Point2<float> center() const { return {(left + right) * 0.5f, (top + bottom) * 0.5f}; }

    constexpr bool contains(const Point2<float>& p) const
    {
        return left <= p.x && p.x < right && top <= p.y && p.y < bottom;
    }

    // Boxes that only touch do not intersect.
    constexpr bool intersects(const Box2& other) const
    {
        // Tests for a gap on each side and negates. With right = 10 and other.left = 10 the first
        // test holds, so the boxes are apart. A zero-size box strictly inside another still counts
        // as intersecting, although it contains no point.
        return !(other.left >= right || other.right <= left || other.top >= bottom || other.bottom <= top);
    }

    constexpr void set_size(float w, float h)
    {
        right = left + w;
        bottom = top + h;
    }

    constexpr void move_to(const Point2<float>& p)
    {
        // As in the int box, the old left and top are needed for the shift, so they are
        // overwritten last.
        right += p.x - left;
        bottom += p.y - top;
        left = p.x;
        top = p.y;
    }

    friend constexpr bool operator==(const Box2& a, const Box2& b) = default;
};

} // namespace vantr::math
