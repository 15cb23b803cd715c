/*
 * Draws five looks for each entry of a table of element shapes, then writes the game's short
 * sounds. Each shape is a distance function, and DrawKind hands Strip one pixel function per look,
 * which Strip runs over frames stacked downwards. Outline, shading, glow and halo all derive from
 * that same distance, so a new element needs only a new table row.
 */
#include "DemoFroblin.h"

#include "DemoPixels.h"
#include "DemoTones.h"
#include "WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using namespace demo_pixels;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kCel = 64;

struct Kind
{
    // Becomes the start of the strips' file names.
    const char* id;
    Rgb colour;
    // Signed distance to the outline, in pixels from the cel's centre.
    std::function<double(double, double)> shape;
};

const Kind kKinds[] = {
    {"ruby", {0.85, 0.12, 0.2}, [](double x, double y) { return (std::abs(x) + std::abs(y) - 25.0) / std::sqrt(2.0); }},
    {"leaf", {0.2, 0.72, 0.25}, [](double x, double y) { return std::hypot(x, y) - 22.0; }},
    {"drop", {0.2, 0.45, 0.95},
     [](double x, double y) {
         // A rounded square: beyond the inner 13-pixel half width the distance runs to the nearest
         // inner corner or side, and subtracting 7 puts the straight sides at 13 + 7 = 20.
         const double qx = std::max(std::abs(x) - 13.0, 0.0);
         const double qy = std::max(std::abs(y) - 13.0, 0.0);
         return std::hypot(qx, qy) - 7.0;
     }},
    {"sun", {0.97, 0.8, 0.15},
     [](double x, double y) { return std::hypot(x, y) - (20.0 + 5.0 * std::cos(5.0 * std::atan2(y, x))); }},
    {"plum", {0.62, 0.25, 0.8},
     [](double x, double y) {
         // An upward triangle.
         const double k = std::sqrt(3.0);
         return std::max({-y - 20.0, (k * x + y) / 2.0 - 12.0, (-k * x + y) / 2.0 - 12.0});
     }},
};

// Paints `frames` cels, each pixel given by (kind, frame fraction, x, y).
void Strip(const fs::path& file, const Kind& kind, int frames,
           const std::function<uint32_t(const Kind&, double, double, double)>& pixel)
{
    // The frame fraction stops short of 1, so a looping strip does not repeat its first frame:
    // four frames get 0, 0.25, 0.5 and 0.75.
    auto image = NewImage(kCel, kCel * frames);
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < kCel; ++y)
            for (int x = 0; x < kCel; ++x)
                At(*image, x, f * kCel + y) =
                    pixel(kind, double(f) / frames, x + 0.5 - kCel / 2.0, y + 0.5 - kCel / 2.0);
    Save(*image, file);
}

// The element at `scale`, shaded from its colour to a lighter top-left.
uint32_t Body(const Kind& kind, double scale, double x, double y, double light, double alpha)
{
    // Dividing the point by the scale resizes the shape; multiplying the result back keeps the
    // distance in real pixels, so the soft edge and the 3-pixel dark rim keep their width at every
    // size. The scale must not be zero.
    const double d = kind.shape(x / scale, y / scale) * scale;
    const Rgb lit = Mix(kind.colour, {1.0, 1.0, 1.0}, std::clamp(0.35 - (x + y) / 120.0, 0.0, 0.6) + light);
    const Rgb edged = Mix(Mix(kind.colour, {0.0, 0.0, 0.0}, 0.45), lit, Coverage(d + 3.0));
    return Argb(alpha * Coverage(d), edged);
}

void DrawKind(const fs::path& folder, const Kind& kind)
{
    const std::string base = (folder / kind.id).string();
    Strip(base + "_normal0.png", kind, 4, [](const Kind& k, double t, double x, double y) {
        // The four frames have scales 1, 1.04, 1 and 0.96.
        return Body(k, 1.0 + 0.04 * std::sin(2.0 * kPi * t), x, y, 0.0, 1.0);
    });
    Strip(base + "_normal1.png", kind, 6, [](const Kind& k, double t, double x, double y) {
        // A glint crossing the element from top-left to bottom-right.
        const double band = (x + y) - (-60.0 + 120.0 * t);
        // Multiplying by the shape's coverage keeps the glint within the element's outline.
        return Argb(Coverage(k.shape(x, y)) * 0.8 * std::exp(-band * band / 60.0), {1.0, 1.0, 1.0});
    });
    Strip(base + "_active.png", kind, 4, [](const Kind& k, double t, double x, double y) {
        const double d = k.shape(x, y);
        const double glow = std::max(0.0, 1.0 - std::abs(d - 3.0) / 4.0) * (0.6 + 0.4 * std::sin(2.0 * kPi * t));
        if (d > 0.5)
            return Argb(glow, {1.0, 1.0, 0.85});
        // The enlarged body reaches past the 0.5 limit above, so its own edge leaves no gap before
        // the glow: the leaf's radius becomes 22 * 1.06 = 23.3 against 22.5.
        return Body(k, 1.06, x, y, 0.3, 1.0);
    });
    Strip(base + "_disappear.png", kind, 6, [](const Kind& k, double t, double x, double y) {
        return Body(k, std::max(0.08, 1.0 - t), x, y, 0.5 * t, 1.0 - 0.8 * t);
    });
    Strip(base + "_hint.png", kind, 4, [](const Kind& k, double t, double x, double y) {
        const double d = k.shape(x, y);
        // The ring lies wholly outside the element, from 1 to 7 pixels off the outline and
        // strongest at 4.
        const double ring = std::max(0.0, 1.0 - std::abs(d - 4.0) / 3.0);
        return Argb(ring * (0.45 + 0.45 * std::sin(2.0 * kPi * t)), {1.0, 0.95, 0.6});
    });
}

} // namespace

void MakeDemoFroblin(const fs::path& data)
{
    const fs::path folder = data / "Gui" / "MiniGames" / "froblin";
    for (const Kind& kind : kKinds)
        DrawKind(folder, kind);
    const fs::path sounds = data / "sound" / "game" / "froblin";
    WriteWave(sounds / "user_catch_line.wav", Glide(500, 700, 0.08, 30));
    WriteWave(sounds / "user_release_line.wav", Glide(700, 450, 0.1, 25));
    WriteWave(sounds / "line_attaching.wav", Glide(300, 260, 0.12, 30, 0.3));
    WriteWave(sounds / "line_falled.wav", Glide(220, 160, 0.15, 25, 0.4));
    WriteWave(sounds / "elements_disappearing.wav", Glide(600, 1400, 0.35, 8));
    WriteWave(sounds / "normal1.wav", Glide(1800, 2200, 0.1, 40));
    WriteWave(sounds / "active.wav", Glide(900, 950, 0.08, 35));
}
