#pragma once

#include <cstdint>
#include <memory>

namespace Vorn::ImageLib {

// A decoded picture: width × height pixels 0xAARRGGBB (alpha in the top
// byte, blue in the lowest), row by row from the top row. A new record has
// no size and no pixels.
class Image
{
public:
    // The most pixels a decoded picture may have (4096 × 4096, 64 MB): a
    // damaged header must not make a reader ask for gigabytes.
    static constexpr int64_t kMaxPixels = int64_t{1} << 24;

    Image() = default;
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Takes the size and a pixel array of transparent black; false (record
    // unchanged) when either side is not positive or the picture would
    // exceed kMaxPixels.
    bool Allocate(int64_t width, int64_t height);

    int mWidth = 0;
    int mHeight = 0;
    std::unique_ptr<uint32_t[]> mBits;
};

} // namespace Vorn::ImageLib
