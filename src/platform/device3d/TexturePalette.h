#pragma once

#include <array>
#include <cstdint>

namespace platform {

// 256 colours for 8-bit textures. Entries are kept in palette-entry order:
// red in the low byte, then green, blue and the flags byte, which holds the
// alpha when the palette was made with DDPCAPS_ALPHA.
class TexturePalette
{
public:
    TexturePalette(uint32_t caps, const uint32_t* entries);

    uint32_t caps() const { return caps_; }
    const std::array<uint32_t, 256>& entries() const { return entries_; }
    void set_entries(const uint32_t* entries);
    // Moves on at every change, so textures know to refresh their colours.
    uint64_t version() const { return version_; }

    // The entry as 0xAARRGGBB; opaque unless the palette carries alpha.
    uint32_t argb(uint8_t index) const;

private:
    uint32_t caps_;
    std::array<uint32_t, 256> entries_{};
    uint64_t version_ = 0;
};

} // namespace platform
