#pragma once

namespace Vorn {

// A width-to-height ratio kept in lowest terms (1:1 until set).
class AspectRatio
{
public:
    int mNumerator = 1;
    int mDenominator = 1;

    AspectRatio() = default;
    AspectRatio(int numerator, int denominator) : mNumerator(numerator), mDenominator(denominator) {}

    // Stores width and height divided by their greatest common divisor
    // (0:0 stays 0:0).
    void Set(int width, int height);

    // This ratio a:b is narrower than c:d when a * d / b < c or a < c * b / d,
    // each in integer division.
    bool IsNarrowerThan(const AspectRatio& other) const;

    bool operator==(const AspectRatio&) const = default;
};

} // namespace Vorn
