#pragma once

namespace Vorn {

// The draw colour that tints a strip, each channel 0..255.
struct TintColor
{
    int alpha = 255;
    int red = 255;
    int green = 255;
    int blue = 255;
};

} // namespace Vorn
