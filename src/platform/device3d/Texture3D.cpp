/*
 * Keeps a texture in two forms: the bytes a caller edits through a lock, and a 32-bit copy
 * converted from them. A writing lock or a new palette only marks the copy stale; the conversion
 * waits for the next texels() call, so several edits cost one rebuild. Changed palette entries are
 * noticed there too, by version.
 */
#include "platform/device3d/Texture3D.h"

#include "platform/device3d/ChannelLayout.h"
#include "platform/display/DisplayFlags.h"
#include "platform/device3d/TexturePalette.h"

#include <cstring>

namespace platform {

Texture3D::Texture3D(int width, int height, const PixelFormat& format)
    : width_(width), height_(height), pitch_(0), format_(format)
{
    // Rows are padded to 4 bytes, as the classic texture memory was.
    pitch_ = (width_ * format_.bytes_per_pixel() + 3) & ~3;
    // With 3 texels of 2 bytes a row needs 6 bytes and gets (6 + 3) & ~3 = 8, so code must step
    // rows by pitch_.
    bytes_.assign(static_cast<size_t>(pitch_) * static_cast<size_t>(height_), 0);
    texels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
}

ResultCode Texture3D::lock(uint32_t flags, SurfaceDescription& locked)
{
    if (locked_)
        return DDERR_SURFACEBUSY;
    locked_ = true;
    if (!(flags & DDLOCK_READONLY))
        stale_ = true;
    locked.flags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_LPSURFACE | DDSD_CAPS;
    locked.width = width_;
    locked.height = height_;
    locked.pitch = pitch_;
    locked.pixel_format = format_;
    locked.surface = bytes_.data();
    locked.caps = DDSCAPS_TEXTURE;
    locked.caps2 = DDSCAPS2_D3DTEXTUREMANAGE;
    return DD_OK;
}

ResultCode Texture3D::unlock()
{
    if (!locked_)
        return DDERR_NOTLOCKED;
    locked_ = false;
    return DD_OK;
}

ResultCode Texture3D::set_palette(std::shared_ptr<TexturePalette> palette)
{
    if (!(format_.flags & DDPF_PALETTEINDEXED8))
        return DDERR_INVALIDPIXELFORMAT;
    // A null palette is accepted and unbinds the current one. stale_ is needed for that case,
    // since texels() compares versions only while a palette is set.
    palette_ = std::move(palette);
    stale_ = true;
    return DD_OK;
}

const uint32_t* Texture3D::texels()
{
    if (stale_ || (palette_ && palette_->version() != converted_palette_version_))
        convert();
    return texels_.data();
}

std::atomic<uint64_t> Texture3D::conversions_{0};

void Texture3D::convert()
{
    ++conversions_;
    uint32_t* out = texels_.data();
    const int bytes = format_.bytes_per_pixel();
    const bool indexed = (format_.flags & DDPF_PALETTEINDEXED8) != 0;
    const ChannelLayout red(format_.red_mask), green(format_.green_mask), blue(format_.blue_mask),
        alpha(format_.alpha_mask);
    for (int y = 0; y < height_; ++y)
    {
        const uint8_t* row = bytes_.data() + static_cast<size_t>(y) * pitch_;
        for (int x = 0; x < width_; ++x)
        {
            // Formats under 4 bytes fill only part of this, so the rest must start at zero.
            uint32_t pixel = 0;
            std::memcpy(&pixel, row + x * bytes, bytes);
            if (indexed)
                *out++ = palette_ ? palette_->argb(static_cast<uint8_t>(pixel)) : 0xFF000000u;
            else
                *out++ = alpha.read(pixel, 0xFF) << 24 | red.read(pixel) << 16 | green.read(pixel) << 8 |
                         blue.read(pixel);
        }
    }
    // Palette versions start at 1, so 0 matches no palette.
    converted_palette_version_ = palette_ ? palette_->version() : 0;
    stale_ = false;
}

} // namespace platform
