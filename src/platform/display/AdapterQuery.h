#pragma once

#include "platform/display/AdapterIdentifier.h"
#include "platform/display/DisplayResults.h"

#include <cstdint>

namespace platform {

// The second-generation 3D library's only service the game uses: who the
// display adapter is. Answers the figures of display_machine().
class AdapterQuery
{
public:
    static constexpr uint32_t kSdkVersion = 220;
    static constexpr uint32_t kDefaultAdapter = 0;
    // Skips the driver-certification lookup; the only flag there is.
    static constexpr uint32_t kNoCertificationLevel = 2;

    // Only the default adapter exists; other adapters and flags are refused
    // with DDERR_INVALIDPARAMS.
    ResultCode get_adapter_identifier(uint32_t adapter, uint32_t flags, AdapterIdentifier& identifier) const;
};

} // namespace platform
