#pragma once

#include <cstdint>

namespace platform {

// What a host tells an in-place control of its frame window.
struct MovieFrameInfo
{
    uint32_t size = sizeof(MovieFrameInfo);
    bool mdi_application = false;
    void* frame = nullptr;
    void* accelerators = nullptr;
    uint32_t accelerator_count = 0;
};

} // namespace platform
