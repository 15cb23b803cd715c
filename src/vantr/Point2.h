#pragma once

#include <cmath>
#include <type_traits>

namespace vantr::math {

// A position (or, as Vector2, a direction) of two components. The int and
// float forms are the ones in use; float arithmetic stays in single precision.
template <class T>
struct Point2
{
    T x{};
    T y{};

    constexpr Point2() = default;
    constexpr Point2(T x_, T y_) : x(x_), y(y_) {}

    constexpr Point2& operator+=(const Point2& other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }

    constexpr Point2& operator/=(T s)
    {
        *this = *this / s;
        return *this;
    }

    friend constexpr Point2 operator+(const Point2& a, const Point2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point2 operator-(const Point2& a, const Point2& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Point2 operator*(const Point2& p, T k) { return {p.x * k, p.y * k}; }

    friend constexpr Point2 operator/(const Point2& p, T k)
    {
        if constexpr (std::is_integral_v<T>)
        {
            // An integer division by zero would end the program; the
            // degenerate scale gives the origin instead.
            if (k == 0)
                return {};
        }
        return {p.x / k, p.y / k};
    }

    friend constexpr bool operator==(const Point2& a, const Point2& b) = default;
};

// A direction or displacement: the same layout and operations as a point.
template <class T>
using Vector2 = Point2<T>;

// Streams write the float form as its 8-byte memory image, x first.
static_assert(sizeof(Point2<float>) == 8 && std::is_trivially_copyable_v<Point2<float>>);

template <class T>
constexpr T length_sq(const Point2<T>& v)
{
    return v.x * v.x + v.y * v.y;
}

template <class T>
constexpr T dot(const Point2<T>& a, const Point2<T>& b)
{
    return a.x * b.x + a.y * b.y;
}

inline float length(const Vector2<float>& v)
{
    return std::sqrt(length_sq(v));
}

// The caller passes a non-zero vector.
inline Vector2<float> normalized(const Vector2<float>& v)
{
    return v / length(v);
}

inline void normalize(Vector2<float>& v)
{
    v /= length(v);
}

inline float cross(const Vector2<float>& a, const Vector2<float>& b)
{
    return a.x * b.y - a.y * b.x;
}

// Radians in (-pi, pi].
inline float angle(const Vector2<float>& v)
{
    return std::atan2(v.y, v.x);
}

} // namespace vantr::math
