#include "DemoLogos.h"

#include "DemoPixels.h"
#include "PaintedImage.h"
#include "TextCoverage.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using namespace demo_pixels;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// The logo screen draws the picture unscaled into the top-left corner of
// its 1024 x 768 frame, on black: each logo is laid out around the frame's
// middle, on the same black, so that the picture's edges never show.
constexpr double kFrameMiddleX = 512.0;
constexpr double kFrameMiddleY = 384.0;
const Rgb kGround{0.0, 0.0, 0.0};

constexpr double kEmblemRadius = 120.0;
constexpr double kCoreRadius = 50.0;
// The bars beside the emblem reach this far from its middle, on both sides.
constexpr double kBarsNear = 150.0;
constexpr double kBarsFar = 260.0;
constexpr double kStripeWidth = 24.0;
constexpr int kWordsGap = 22;

struct Logo
{
    const char* file;
    const wchar_t* words;
    Rgb emblem;
    int rings;   // rings around the emblem's solid core
    double tilt; // slant of the bars' stripes, in pixels per row
};

// The rows and columns the letters' ink covers: [first, last).
struct Ink
{
    int left, top, right, bottom;
};

Ink InkOf(const TextCoverage& text)
{
    Ink ink{text.Width(), text.Height(), 0, 0};
    for (int y = 0; y < text.Height(); ++y)
        for (int x = 0; x < text.Width(); ++x)
            if (text.At(x, y) > 0.0)
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                       std::max(ink.bottom, y + 1)};
    if (ink.right <= ink.left)
        throw std::runtime_error("a logo's words leave no ink");
    return ink;
}

// A ringed disc: the solid core, then the rest of the radius cut into
// bands, every second one in the colour, the outermost included.
double EmblemCoverage(double distance, int rings)
{
    double covered = Coverage(distance - kCoreRadius);
    const double band = (kEmblemRadius - kCoreRadius) / (2.0 * rings);
    for (int ring = 0; ring < rings; ++ring) {
        const double inner = kCoreRadius + band * (2 * ring + 1);
        covered += Coverage(std::max(inner - distance, distance - (inner + band)));
    }
    return std::min(covered, 1.0);
}

bool OnStripe(double x, double y, double tilt)
{
    const auto stripe = static_cast<long>(std::floor((x + tilt * y) / kStripeWidth));
    return ((stripe % 3) + 3) % 3 == 0;
}

// The emblem with its bars above the logo's words, the whole centred on
// the frame's middle; the builder fails when it would not fit the picture.
void DrawLogo(const Logo& logo, const fs::path& folder)
{
    const TextCoverage words("DejaVu Serif", 40, true, logo.words);
    const Ink ink = InkOf(words);
    const double height = 2.0 * kEmblemRadius + kWordsGap + (ink.bottom - ink.top);
    const double emblemY = kFrameMiddleY - height / 2.0 + kEmblemRadius;
    const int wordsX = static_cast<int>(std::lround(kFrameMiddleX - (ink.left + ink.right) / 2.0));
    const int wordsY = static_cast<int>(std::lround(emblemY + kEmblemRadius + kWordsGap)) - ink.top;
    if (kFrameMiddleX + kBarsFar > kWidth || emblemY - kEmblemRadius < 0 || wordsX + ink.left < 0 ||
        wordsX + ink.right > kWidth || wordsY + ink.bottom > kHeight)
        throw std::runtime_error(std::string("the logo ") + logo.file + " does not fit its " + std::to_string(kWidth) +
                                 " x " + std::to_string(kHeight) + " picture");
    const Rgb lettering = Mix(logo.emblem, {1.0, 1.0, 1.0}, 0.6);
    const Rgb bars = Mix(kGround, logo.emblem, 0.5);

    SavePaintedImage(folder / logo.file, kWidth, kHeight, [&](int x, int y) {
        const double px = x + 0.5 - kFrameMiddleX;
        const double py = y + 0.5 - emblemY;
        Rgb pixel = kGround;
        const double beside = std::abs(px);
        if (beside >= kBarsNear && beside <= kBarsFar && std::abs(py) <= kEmblemRadius && OnStripe(x, y, logo.tilt))
            pixel = bars;
        pixel = Mix(pixel, logo.emblem, EmblemCoverage(std::hypot(px, py), logo.rings));
        pixel = Mix(pixel, lettering, words.At(x - wordsX, y - wordsY));
        return Argb(1.0, pixel);
    });
}

} // namespace

void DrawDemoLogos(const fs::path& folder)
{
    const Logo logos[] = {
        {"publisher.png", L"QUORVANEL", {0.90, 0.60, 0.15}, 2, 0.5},
        {"publisher2.png", L"QUORVANEL CASUAL", {0.20, 0.65, 0.90}, 3, -0.5},
        {"developer.png", L"VANTREL TEAM", {0.35, 0.85, 0.40}, 4, 1.0},
    };
    for (const Logo& logo : logos)
        DrawLogo(logo, folder);
}
