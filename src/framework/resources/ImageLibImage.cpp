/*
 * Allocates the zeroed pixel array of a decoded picture.
 */
#include "framework/resources/ImageLibImage.h"

namespace Vorn::ImageLib {

Image::~Image() = default;

bool Image::Allocate(int64_t width, int64_t height)
{
    // Dividing avoids overflow in the product; height is already known to be positive.
    if (width <= 0 || height <= 0 || width > kMaxPixels / height)
        return false;
    mBits = std::make_unique<uint32_t[]>(static_cast<size_t>(width * height));
    mWidth = static_cast<int>(width);
    mHeight = static_cast<int>(height);
    return true;
}

} // namespace Vorn::ImageLib
