#include "framework/graphics/Color.h"

namespace Vorn {

const Color Color::White(255, 255, 255, 255);

Color::Color(int packed)
    : mRed((packed >> 16) & 0xFF), mGreen((packed >> 8) & 0xFF), mBlue(packed & 0xFF),
      mAlpha((packed >> 24) & 0xFF)
{
    if (mAlpha == 0)
        mAlpha = 255;
}

Color::Color(int packed, int alpha)
    : mRed((packed >> 16) & 0xFF), mGreen((packed >> 8) & 0xFF), mBlue(packed & 0xFF), mAlpha(alpha)
{
}

Color::Color(int red, int green, int blue) : mRed(red), mGreen(green), mBlue(blue), mAlpha(255) {}

Color::Color(int red, int green, int blue, int alpha)
    : mRed(red), mGreen(green), mBlue(blue), mAlpha(alpha)
{
}

int Color::ToInt() const
{
    // Unsigned shifts so that an alpha of 255 (or an out-of-range channel)
    // wraps into the sign bit instead of overflowing.
    const unsigned value = static_cast<unsigned>(mAlpha) << 24 | static_cast<unsigned>(mRed) << 16 |
                           static_cast<unsigned>(mGreen) << 8 | static_cast<unsigned>(mBlue);
    return static_cast<int>(value);
}

} // namespace Vorn
