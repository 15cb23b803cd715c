/*
 * Draws the cursors from a table of name, shape and colour. Inside measures how deep a pixel
 * centre lies in the shape, and DrawCursor turns that depth into one of three values: transparent,
 * rim or body colour. There is no smoothing, so a pixel's colour can be compared exactly.
 */
#include "DemoCursors.h"

#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibImage.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace {

constexpr int kSize = 32;
constexpr uint32_t kRim = 0xFF000000u;

enum class Shape { Arrow, Disc, Ring, Bar, Square };

struct CursorArt
{
    // Becomes the file name, with ".png" added.
    const char* name;
    Shape shape;
    uint32_t color; // opaque 0xAARRGGBB
};

// How far inside the shape a pixel centre lies, in pixels (negative: outside).
double Inside(Shape shape, double x, double y)
{
    const double cx = kSize / 2.0, cy = kSize / 2.0;
    switch (shape) {
    case Shape::Arrow: {
        // The tip at the top-left corner, the body along the diagonal.
        const double along = (x + y) / std::sqrt(2.0);
        const double across = std::abs(x - y) / std::sqrt(2.0);
        // The smaller of two depths means a point must satisfy both limits: at most 22 pixels
        // along the diagonal, and within 0.45 of that length to either side. The corner pixel is
        // about 0.3 deep, so the tip is rim.
        return std::min(22.0 - along, along * 0.45 - across);
    }
    case Shape::Disc: return 13.0 - std::hypot(x - cx, y - cy);
    case Shape::Ring: {
        const double r = std::hypot(x - cx, y - cy);
        // A band 6 pixels wide between radii 7 and 13; the rim takes 1.5 from each side, leaving 3
        // for the colour.
        return std::min(13.0 - r, r - 7.0);
    }
    case Shape::Bar: return std::min(5.0 - std::abs(x - cx), 14.0 - std::abs(y - cy));
    case Shape::Square: return std::min(11.0 - std::abs(x - cx), 11.0 - std::abs(y - cy));
    }
    // Reached only by a value outside the enumeration; it counts as outside, so nothing is drawn.
    return -1.0;
}

void DrawCursor(const CursorArt& art, const std::filesystem::path& folder)
{
    Vorn::ImageLib::Image image;
    if (!image.Allocate(kSize, kSize))
        throw std::runtime_error("cannot make a cursor image");
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double inside = Inside(art.shape, x + 0.5, y + 0.5);
            uint32_t pixel = 0;
            // The order matters: the deeper test comes first, otherwise the rim colour would fill
            // the whole shape.
            if (inside >= 1.5)
                pixel = art.color;
            else if (inside >= 0.0)
                pixel = kRim;
            image.mBits[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)] = pixel;
        }
    }
    const std::filesystem::path path = folder / (std::string(art.name) + ".png");
    if (!Vorn::ImageLib::SavePNG(path.string(), image))
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

void DrawDemoCursors(const std::filesystem::path& folder)
{
    const CursorArt cursors[] = {
        {"pointer", Shape::Arrow, 0xFFFFFFFFu},      {"candle", Shape::Bar, 0xFFFFC040u},
        {"match", Shape::Bar, 0xFFC06020u},          {"lock_open", Shape::Square, 0xFF40C0C0u},
        {"lock", Shape::Square, 0xFF2060A0u},        {"magnify", Shape::Ring, 0xFF60A0FFu},
        {"attach", Shape::Ring, 0xFFA060FFu},        {"turn_on", Shape::Disc, 0xFF40FF40u},
        {"turn_off", Shape::Disc, 0xFFFF4040u},      {"ghost_inside", Shape::Disc, 0xFFE0E0FFu},
        {"ghost_outside", Shape::Ring, 0xFFB0B0D0u}, {"hand", Shape::Arrow, 0xFFFFE000u},
        {"dragging", Shape::Square, 0xFFFF80C0u},    {"blot_eraser", Shape::Disc, 0xFF808080u},
    };
    // DrawCursor does not create the folder itself, so this has to come before the loop.
    std::filesystem::create_directories(folder);
    for (const CursorArt& cursor : cursors)
        DrawCursor(cursor, folder);
}
