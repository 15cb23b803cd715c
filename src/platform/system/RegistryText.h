#pragma once

#include "platform/system/RegistryNode.h"

#include <string>
#include <string_view>

namespace platform {

// The text form of one application's registry tree, as kept in its
// "registry.ini": a section per key ("[]" for the application's key itself,
// "[Test3D]" or "[a/b]" below it; a hand-written "[a\b]" names the same
// key) and one line per value, "name=type:data"
// with the types "dword" (8 hex digits), "sz" (text) and "binary" (hex
// pairs). Any byte of a name or text that could be misread is written as
// \xHH, so every name and value round-trips exactly.
class RegistryText
{
public:
    static std::string format(const RegistryNode& root);

    // Fills `root` (expected empty) from `text`. Returns an empty string on
    // success, else what is wrong and on which line; `root` is then partial.
    static std::string parse(std::string_view text, RegistryNode& root);
};

} // namespace platform
