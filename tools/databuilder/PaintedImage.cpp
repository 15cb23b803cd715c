/*
 * Calls the paint function once for each pixel, row by row from y = 0, and leaves allocation and
 * saving to demo_pixels.
 */
#include "PaintedImage.h"

#include "DemoPixels.h"

#include "framework/resources/ImageLibImage.h"

void SavePaintedImage(const std::filesystem::path& path, int width, int height,
                      const std::function<uint32_t(int, int)>& paint)
{
    const auto image = demo_pixels::NewImage(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            demo_pixels::At(*image, x, y) = paint(x, y);
    demo_pixels::Save(*image, path);
}
