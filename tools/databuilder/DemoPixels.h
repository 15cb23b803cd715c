#pragma once

#include "framework/resources/ImageLibImage.h"

#include <cstdint>
#include <filesystem>
#include <memory>

// Small pixel helpers of the mini-game art: images in ARGB, filled pixel by
// pixel from shapes given as signed distances (negative inside).
namespace demo_pixels {

struct Rgb
{
    double r, g, b;
};

Rgb Mix(const Rgb& a, const Rgb& b, double t);
uint32_t Argb(double alpha, const Rgb& colour);
// The share of a pixel inside an edge at signed distance `d`: a one-pixel
// ramp that smooths the outline.
double Coverage(double d);
// Distance outside a box (negative inside), along the nearer side.
double BoxDistance(double x, double y, double left, double top, double right, double bottom);
std::unique_ptr<Vorn::ImageLib::Image> NewImage(int width, int height);
uint32_t& At(Vorn::ImageLib::Image& image, int x, int y);
// Saves as PNG or JPEG by the extension, making the folders.
void Save(const Vorn::ImageLib::Image& image, const std::filesystem::path& path);

} // namespace demo_pixels
