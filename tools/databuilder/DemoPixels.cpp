/*
 * Turns colours and signed distances into 32-bit ARGB pixels, and makes, addresses and saves the
 * images that hold them. Colours stay doubles until Argb packs them. NewImage and Save report
 * failure by throwing.
 */
#include "DemoPixels.h"

#include "framework/resources/ImageLib.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace demo_pixels {

Rgb Mix(const Rgb& a, const Rgb& b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

namespace {

uint32_t Channel(double value)
{
    // The clamp holds the value to 8 bits, so no channel spills into its neighbour in Argb; 0.5
    // becomes 128.
    return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

} // namespace

uint32_t Argb(double alpha, const Rgb& colour)
{
    return Channel(alpha) << 24 | Channel(colour.r) << 16 | Channel(colour.g) << 8 | Channel(colour.b);
}

double Coverage(double d)
{
    // Gives 1 up to d = -0.5, 0.5 on the edge itself and 0 from d = 0.5 outwards.
    return std::clamp(0.5 - d, 0.0, 1.0);
}

double BoxDistance(double x, double y, double left, double top, double right, double bottom)
{
    return std::max(std::max(left - x, x - right), std::max(top - y, y - bottom));
}

std::unique_ptr<Vorn::ImageLib::Image> NewImage(int width, int height)
{
    auto image = std::make_unique<Vorn::ImageLib::Image>();
    if (!image->Allocate(width, height))
        throw std::runtime_error("cannot make an image of " + std::to_string(width) + " x " + std::to_string(height));
    std::fill_n(image->mBits.get(), std::size_t(width) * std::size_t(height), 0u);
    return image;
}

uint32_t& At(Vorn::ImageLib::Image& image, int x, int y)
{
    // Rows follow one another without gaps; x and y must lie inside the image.
    return image.mBits[static_cast<size_t>(y) * static_cast<size_t>(image.mWidth) + static_cast<size_t>(x)];
}

void Save(const Vorn::ImageLib::Image& image, const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    // Only the exact extension ".jpg" selects JPEG; anything else is written as PNG.
    const bool saved = path.extension() == ".jpg" ? Vorn::ImageLib::SaveJPEG(path.string(), image)
                                                   : Vorn::ImageLib::SavePNG(path.string(), image);
    if (!saved)
        throw std::runtime_error("cannot write " + path.string() + ": " + Vorn::ImageLib::LastError());
}

} // namespace demo_pixels
