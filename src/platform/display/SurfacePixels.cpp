#include "platform/display/SurfacePixels.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Copies the pixels of `columns` (byte offsets into `in`) to consecutive
// pixels of `out`, skipping those inside `key` if there is one. Pixels are
// `Bytes` long and little-endian, as SurfacePixels::read takes them.
template <int Bytes>
void copy_columns(uint8_t* out, const uint8_t* in, const std::vector<size_t>& columns, const ColorKey* key)
{
    if (!key) {
        for (const size_t column : columns) {
            std::memcpy(out, in + column, Bytes);
            out += Bytes;
        }
        return;
    }
    for (const size_t column : columns) {
        const uint8_t* pixel = in + column;
        uint32_t value = 0;
        for (int i = Bytes - 1; i >= 0; --i)
            value = (value << 8) | pixel[i];
        if (!key->contains(value))
            std::memcpy(out, pixel, Bytes);
        out += Bytes;
    }
}

} // namespace

SurfacePixels::SurfacePixels(int width, int height, const PixelFormat& format)
    : width_(width), height_(height), pitch_(static_cast<int>(pitch_for(width, format))),
      bytes_per_pixel_(format.bytes_per_pixel()), format_(format),
      bytes_(static_cast<size_t>(pitch_) * static_cast<size_t>(height))
{
}

int64_t SurfacePixels::pitch_for(int64_t width, const PixelFormat& format)
{
    return (width * format.bytes_per_pixel() + 7) / 8 * 8;
}

uint32_t SurfacePixels::read(int x, int y) const
{
    const uint8_t* p = address(x, y);
    uint32_t value = 0;
    for (int i = bytes_per_pixel_ - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

void SurfacePixels::write(int x, int y, uint32_t value)
{
    uint8_t* p = address(x, y);
    for (int i = 0; i < bytes_per_pixel_; ++i, value >>= 8)
        p[i] = static_cast<uint8_t>(value);
}

uint32_t SurfacePixels::value_mask() const
{
    return format_.bit_count >= 32 ? 0xFFFFFFFFu : (1u << format_.bit_count) - 1;
}

void SurfacePixels::fill(const SurfaceRect& area, uint32_t value)
{
    value &= value_mask();
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            write(x, y, value);
}

void SurfacePixels::copy(const SurfacePixels& source, const SurfaceRect& from, const SurfaceRect& to,
                         const SurfaceRect& clip, const ColorKey* key)
{
    if (&source == this) {
        // Overlapping parts of one surface: read from a copy of the source part.
        SurfacePixels part(static_cast<int>(from.width()), static_cast<int>(from.height()), format_);
        for (int y = 0; y < part.height_; ++y)
            std::memcpy(part.address(0, y), address(from.left, from.top + y),
                        static_cast<size_t>(part.width_) * bytes_per_pixel_);
        copy(part, part.bounds(), to, clip, key);
        return;
    }
    const int left = std::max(to.left, clip.left);
    const int right = std::min(to.right, clip.right);
    const int top = std::max(to.top, clip.top);
    const int bottom = std::min(to.bottom, clip.bottom);
    if (left >= right || top >= bottom)
        return;
    const int64_t from_w = from.width(), from_h = from.height(), to_w = to.width(), to_h = to.height();
    const bool same_size = from_w == to_w && from_h == to_h;
    // The nearest source column of each destination column, the same for
    // every row, as a byte offset into the source row.
    std::vector<size_t> columns;
    if (!same_size || key) {
        columns.resize(static_cast<size_t>(right - left));
        for (int x = left; x < right; ++x) {
            const int64_t sx = from.left + ((2 * (x - int64_t{to.left}) + 1) * from_w) / (2 * to_w);
            columns[static_cast<size_t>(x - left)] = static_cast<size_t>(sx) * static_cast<size_t>(bytes_per_pixel_);
        }
    }
    const size_t row_bytes = static_cast<size_t>(right - left) * static_cast<size_t>(bytes_per_pixel_);
    int previous_sy = -1;  // the source row of the row above, once drawn
    for (int y = top; y < bottom; ++y) {
        const int sy = static_cast<int>(from.top + ((2 * (y - int64_t{to.top}) + 1) * from_h) / (2 * to_h));
        if (same_size && !key) {
            std::memcpy(address(left, y), source.address(from.left + (left - to.left), sy), row_bytes);
            continue;
        }
        uint8_t* out = address(left, y);
        // Unkeyed, a row from the same source row as the one above is a copy of it.
        if (!key && sy == previous_sy) {
            std::memcpy(out, address(left, y - 1), row_bytes);
            continue;
        }
        previous_sy = sy;
        const uint8_t* in = source.address(0, sy);
        switch (bytes_per_pixel_) {
        case 1: copy_columns<1>(out, in, columns, key); break;
        case 2: copy_columns<2>(out, in, columns, key); break;
        case 3: copy_columns<3>(out, in, columns, key); break;
        default: copy_columns<4>(out, in, columns, key); break;
        }
    }
}

void SurfacePixels::clear()
{
    std::fill(bytes_.begin(), bytes_.end(), uint8_t{0});
}

} // namespace platform
