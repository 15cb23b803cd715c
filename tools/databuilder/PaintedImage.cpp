#include "PaintedImage.h"

#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibImage.h"

#include <stdexcept>

void SavePaintedImage(const std::filesystem::path& path, int width, int height,
                      const std::function<uint32_t(int, int)>& paint)
{
    Vorn::ImageLib::Image image;
    if (!image.Allocate(width, height))
        throw std::runtime_error("cannot make " + path.string());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.mBits[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = paint(x, y);
    std::filesystem::create_directories(path.parent_path());
    const bool saved = path.extension() == ".jpg" ? Vorn::ImageLib::SaveJPEG(path.string(), image)
                                                   : Vorn::ImageLib::SavePNG(path.string(), image);
    if (!saved)
        throw std::runtime_error("cannot write " + path.string());
}
