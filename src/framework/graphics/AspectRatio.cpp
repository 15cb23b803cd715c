#include "framework/graphics/AspectRatio.h"

#include <cstdint>

namespace Vorn {

namespace {

int GreatestCommonDivisor(int a, int b)
{
    while (b != 0) {
        const int rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

} // namespace

void AspectRatio::Set(int width, int height)
{
    const int divisor = GreatestCommonDivisor(width, height);
    if (divisor == 0) {
        // Both zero: nothing to reduce, and no division by zero.
        mNumerator = width;
        mDenominator = height;
        return;
    }
    mNumerator = width / divisor;
    mDenominator = height / divisor;
}

bool AspectRatio::IsNarrowerThan(const AspectRatio& other) const
{
    if (mDenominator == 0 || other.mDenominator == 0)
        return false;
    // 64-bit products: desktop sizes multiplied together stay in range.
    const int64_t a = mNumerator, b = mDenominator, c = other.mNumerator, d = other.mDenominator;
    return a * d / b < c || a < c * b / d;
}

} // namespace Vorn
