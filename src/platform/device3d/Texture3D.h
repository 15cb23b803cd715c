#pragma once

#include "platform/display/DisplayResults.h"
#include "platform/display/PixelFormat.h"
#include "platform/display/SurfaceDescription.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class TexturePalette;

// A texture of the software 3D device: texels in the texture's own pixel
// format, written and read through a lock. The device samples a 32-bit ARGB
// copy that is rebuilt after every writing lock and every palette change.
class Texture3D
{
public:
    // Zero-filled. Throws std::bad_alloc when the memory cannot be had.
    Texture3D(int width, int height, const PixelFormat& format);

    int width() const { return width_; }
    int height() const { return height_; }
    int pitch() const { return pitch_; }
    const PixelFormat& format() const { return format_; }

    // The whole texture: `locked` gets the size, pitch, format and the first
    // texel. DDLOCK_READONLY keeps the sampled copy. A texture is locked once
    // at a time (DDERR_SURFACEBUSY otherwise).
    ResultCode lock(uint32_t flags, SurfaceDescription& locked);
    ResultCode unlock(); // DDERR_NOTLOCKED when not locked
    bool is_locked() const { return locked_; }

    // Only 8-bit palette textures take a palette (DDERR_INVALIDPIXELFORMAT).
    ResultCode set_palette(std::shared_ptr<TexturePalette> palette);
    const std::shared_ptr<TexturePalette>& palette() const { return palette_; }

    // width × height texels as 0xAARRGGBB, rows without padding. Palette
    // textures without a palette read as opaque black.
    const uint32_t* texels();

    // How many sampled copies every texture of the process has built: the
    // cost of textures written again and again.
    static uint64_t conversions() { return conversions_; }

private:
    void convert();

    int width_;
    int height_;
    int pitch_;
    PixelFormat format_;
    std::vector<uint8_t> bytes_;
    std::vector<uint32_t> texels_;
    std::shared_ptr<TexturePalette> palette_;
    uint64_t converted_palette_version_ = 0;
    bool locked_ = false;
    bool stale_ = true;
    static std::atomic<uint64_t> conversions_;
};

} // namespace platform
