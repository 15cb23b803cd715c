#pragma once

#include "platform/display/ColorKey.h"
#include "platform/display/PixelFormat.h"
#include "platform/display/SurfaceRect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// The memory of one display surface: rows of pixels in the surface's format,
// `pitch` bytes apart. Rows are padded to a multiple of 8 bytes, so code that
// steps by the width instead of the pitch shows up on odd widths.
class SurfacePixels
{
public:
    // Zero-filled. Throws std::bad_alloc when the memory cannot be had.
    SurfacePixels(int width, int height, const PixelFormat& format);

    // Bytes per row for a width: the packed size rounded up to 8 bytes.
    static int64_t pitch_for(int64_t width, const PixelFormat& format);

    int width() const { return width_; }
    int height() const { return height_; }
    int pitch() const { return pitch_; }
    const PixelFormat& format() const { return format_; }
    SurfaceRect bounds() const { return {0, 0, width_, height_}; }

    uint8_t* address(int x, int y) { return bytes_.data() + static_cast<std::size_t>(y) * pitch_ + x * bytes_per_pixel_; }
    const uint8_t* address(int x, int y) const
    {
        return bytes_.data() + static_cast<std::size_t>(y) * pitch_ + x * bytes_per_pixel_;
    }
    uint32_t read(int x, int y) const;
    void write(int x, int y, uint32_t value);
    // Every bit a pixel of this format can hold.
    uint32_t value_mask() const;

    // `area` must lie inside the surface.
    void fill(const SurfaceRect& area, uint32_t value);
    // Copies the `from` part of `source` (which may be this surface) onto `to`,
    // taking the nearest source pixel when the sizes differ. Only pixels of
    // `to` inside `clip` are written; source pixels inside `key` are skipped.
    // `from` must lie inside the source, `clip` inside this surface; both
    // surfaces have the same format.
    void copy(const SurfacePixels& source, const SurfaceRect& from, const SurfaceRect& to, const SurfaceRect& clip,
              const ColorKey* key);
    void clear();

private:
    int width_;
    int height_;
    int pitch_;
    int bytes_per_pixel_;
    PixelFormat format_;
    std::vector<uint8_t> bytes_;
};

} // namespace platform
