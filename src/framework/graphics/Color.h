#pragma once

namespace Vorn {

// A colour of four signed channels. Channels are never clamped: callers keep
// them in 0..255 by convention, and packing does not mask them.
class Color
{
public:
    int mRed = 0;
    int mGreen = 0;
    int mBlue = 0;
    int mAlpha = 255;

    // Opaque black.
    Color() = default;
    // From 0xAARRGGBB; a top byte of 0 means opaque, so 0x00RRGGBB is opaque.
    Color(int packed);
    // From 0x??RRGGBB with the given alpha; the packed top byte is ignored.
    Color(int packed, int alpha);
    Color(int red, int green, int blue);
    Color(int red, int green, int blue, int alpha);

    // alpha << 24 | red << 16 | green << 8 | blue, components unmasked.
    int ToInt() const;

    bool operator==(const Color&) const = default;

    // Opaque white: the neutral tint that selects the untinted drawing paths.
    static const Color White;
};

} // namespace Vorn
