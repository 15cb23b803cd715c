/*
 * Builds the software device's default capabilities and looks texture formats up in them.
 */
#include "platform/device3d/Device3DCaps.h"

#include "platform/device3d/Device3DStates.h"

#include <algorithm>

namespace platform {

Device3DCaps Device3DCaps::software()
{
    // The size limits keep the defaults from the struct; only the palette capability and the
    // formats are filled in.
    Device3DCaps caps;
    caps.texture_caps = D3DPTEXTURECAPS_ALPHAPALETTE;
    caps.texture_formats = {PixelFormat::a8r8g8b8(), PixelFormat::a4r4g4b4(), PixelFormat::r5g6b5(),
                            PixelFormat::palette8()};
    return caps;
}

// A format must equal a listed one; with an empty list nothing is supported.
bool Device3DCaps::supports(const PixelFormat& format) const
{
    return std::find(texture_formats.begin(), texture_formats.end(), format) != texture_formats.end();
}

} // namespace platform
