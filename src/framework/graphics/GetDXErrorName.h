#pragma once

#include <cstdint>
#include <string>

namespace Vorn {

// The name under which the DirectX SDK declares a display, 3D, sound or COM
// result code ("DDERR_SURFACELOST"); any other code as lowercase hexadecimal
// without prefix or leading zeros ("8876000b", "0").
std::string GetDXErrorName(int32_t result);

} // namespace Vorn
