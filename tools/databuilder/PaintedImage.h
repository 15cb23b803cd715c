#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

// Paints every pixel of a new image (0xAARRGGBB from `paint` (x, y)) and
// saves it, as JPEG for a ".jpg" path and PNG otherwise, making the
// folders on the way; a failure throws naming the file.
void SavePaintedImage(const std::filesystem::path& path, int width, int height,
                      const std::function<uint32_t(int, int)>& paint);
