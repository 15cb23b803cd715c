#include "platform/device3d/TexturePalette.h"

#include "platform/device3d/Device3DStates.h"

#include <algorithm>
#include <atomic>

namespace platform {

namespace {

// Versions are unique across palettes, so a texture given another palette
// never mistakes it for the one it converted last.
uint64_t next_version()
{
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

} // namespace

TexturePalette::TexturePalette(uint32_t caps, const uint32_t* entries) : caps_(caps)
{
    set_entries(entries);
}

void TexturePalette::set_entries(const uint32_t* entries)
{
    std::copy_n(entries, entries_.size(), entries_.begin());
    version_ = next_version();
}

uint32_t TexturePalette::argb(uint8_t index) const
{
    const uint32_t e = entries_[index];
    const uint32_t alpha = (caps_ & DDPCAPS_ALPHA) ? e >> 24 : 0xFF;
    return alpha << 24 | (e & 0xFF) << 16 | (e & 0xFF00) | ((e >> 16) & 0xFF);
}

} // namespace platform
