/*
 * Paints the carving game's pictures by handing SavePaintedImage a function that gives the colour
 * of a pixel. The mark lists and kTools are joined by instrument index: the lists say where marks
 * lie, the tool gives their shape. ToolDistance shapes both the marks cut into the reference and
 * the mask and shadow of a single mark, so a change to a tool alters them together. Wood likewise
 * colours the layers and the reference, which keeps their grain aligned.
 */
#include "DemoCarving.h"

#include "DemoCarvingMarks.h"
#include "DemoPixels.h"
#include "PaintedImage.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fs = std::filesystem;
using namespace demo_pixels;

namespace {

// A mark's shape as a signed distance (negative inside) from its centre,
// in pixels of the work piece.
struct Tool
{
    // Size of the mask and shadow pictures, one pixel wider on each side than the radii: 20 = 2 *
    // 9 + 2.
    int width, height;
    double radius_x, radius_y;
    Rgb handle;
};

// Indexed by instrument, so there must be an entry for each list in DemoCarvingMarks().
const Tool kTools[] = {{20, 20, 9.0, 9.0, {0.75, 0.35, 0.2}}, {10, 28, 4.0, 13.0, {0.25, 0.45, 0.75}}};

double ToolDistance(const Tool& tool, double dx, double dy)
{
    // n is 1 on the outline. Scaling by the smaller radius is exact for the round tool but
    // understates distances along the narrow one's long axis: 14 pixels above its centre gives (14
    // / 13 - 1) * 4, about 0.3 instead of 1.
    const double n = std::hypot(dx / tool.radius_x, dy / tool.radius_y);
    return (n - 1.0) * std::min(tool.radius_x, tool.radius_y);
}

// Pale wood with rings across it; `dark` for the lower layer.
Rgb Wood(double x, double y, bool dark)
{
    // The inner sine bends the rings by up to 3 / 0.35, about 9 pixels; they repeat roughly every
    // 18 rows.
    const double grain = 0.5 + 0.5 * std::sin(y * 0.35 + std::sin(x * 0.03) * 3.0);
    return dark ? Mix({0.30, 0.17, 0.08}, {0.40, 0.24, 0.12}, grain)
                : Mix({0.86, 0.70, 0.48}, {0.78, 0.60, 0.38}, grain);
}

void DrawLayers(const fs::path& folder)
{
    const int w = kDemoCarvingReferenceWidth * kDemoCarvingScale;
    const int h = kDemoCarvingReferenceHeight * kDemoCarvingScale;
    SavePaintedImage(folder / "layer_upper.png", w, h, [](int x, int y) { return Argb(1, Wood(x, y, false)); });
    SavePaintedImage(folder / "layer_lower.png", w, h, [](int x, int y) { return Argb(1, Wood(x, y, true)); });
}

// The finished piece at half size: the lower wood shows through every mark.
void DrawReference(const fs::path& folder)
{
    const auto pixel = [](int x, int y) {
        // The middle of the 2 x 2 work piece pixels behind this one: x = 40 gives 81. Distances
        // are then in work piece pixels, the unit of kTools.
        const double px = (x + 0.5) * kDemoCarvingScale, py = (y + 0.5) * kDemoCarvingScale;
        double cut = 0;
        // The largest coverage wins, so marks that overlap merge instead of adding up.
        for (std::size_t i = 0; i < DemoCarvingMarks().size(); ++i)
            for (const auto& [mx, my] : DemoCarvingMarks()[i])
                cut = std::max(cut, Coverage(ToolDistance(kTools[i], px - mx * kDemoCarvingScale,
                                                          py - my * kDemoCarvingScale)));
        return Argb(1, Mix(Wood(px, py, false), Wood(px, py, true), cut));
    };
    SavePaintedImage(folder / "original.png", kDemoCarvingReferenceWidth, kDemoCarvingReferenceHeight, pixel);
}

void DrawMarks(const fs::path& folder, std::size_t instrument)
{
    const auto& marks = DemoCarvingMarks()[instrument];
    SavePaintedImage(folder / ("instrument_" + std::to_string(instrument) + "_marks_orig.png"),
                     kDemoCarvingReferenceWidth, kDemoCarvingReferenceHeight, [&](int x, int y) {
                         // An exact match without smoothing keeps a mark to a single pixel; the
                         // rest stays fully transparent.
                         const bool mark = std::find(marks.begin(), marks.end(), std::pair{x, y}) != marks.end();
                         return mark ? Argb(1, {0, 0, 0}) : 0u;
                     });
}

// The tool drawn from its tip at the hot spot (4, 27) up to the top right.
uint32_t ToolPixel(const Tool& tool, double x, double y, double size)
{
    // Runs along the diagonal from 0 at the tip to 1 at (28, 3) for size 32; `off` is the distance
    // to either side of that line.
    const double t = ((x - 4) - (y - 27)) / 2.0 / (size - 8);
    const double off = std::abs((x - 4) + (y - 27)) / std::sqrt(2.0);
    if (t < 0 || t > 1)
        return 0;
    // The blade widens from 1.5 to 2.4 pixels on either side, then the handle begins with a step
    // to 3.5.
    const double half = t < 0.45 ? 1.5 + t * 2 : 3.5;
    const Rgb colour = t < 0.45 ? Rgb{0.78, 0.80, 0.85} : tool.handle;
    return Argb(Coverage(off - half), colour);
}

void DrawInstrument(const fs::path& folder, std::size_t index)
{
    const Tool& tool = kTools[index];
    const fs::path own = folder / ("Instrument_" + std::to_string(index));
    SavePaintedImage(own / "cursor.png", 32, 32, [&](int x, int y) { return ToolPixel(tool, x + 0.5, y + 0.5, 32); });
    const auto distance = [&](int x, int y) {
        return ToolDistance(tool, x + 0.5 - tool.width / 2.0, y + 0.5 - tool.height / 2.0);
    };
    SavePaintedImage(own / "mark_mask.png", tool.width, tool.height,
                     [&](int x, int y) { return Argb(Coverage(distance(x, y)), {0.30, 0.17, 0.08}); });
    // White leaves the shadow as it is; inside, the upper left edge is darkest.
    SavePaintedImage(own / "mark_shadow.png", tool.width, tool.height, [&](int x, int y) {
        // Adding 1.5 shrinks the shape, which leaves a white band just inside the mask's outline.
        const double inside = Coverage(distance(x, y) + 1.5);
        // 0.5 at the centre, 0 once the two offsets sum to -15 and 1 from +15.
        const double slope = std::clamp(0.5 + ((x - tool.width / 2.0) + (y - tool.height / 2.0)) / 30.0, 0.0, 1.0);
        return Argb(1, Mix({1, 1, 1}, Mix({0.45, 0.42, 0.40}, {0.85, 0.82, 0.80}, slope), inside));
    });
    const std::pair<const char*, Rgb> looks[] = {{"button-normal", {0.35, 0.28, 0.22}},
                                                 {"button-active", {0.55, 0.45, 0.30}},
                                                 {"button-selected", {0.80, 0.62, 0.30}}};
    for (const auto& [name, face] : looks) {
        SavePaintedImage(own / (std::string(name) + ".png"), 64, 64, [&](int x, int y) {
            // Halving the coordinates doubles the icon's size; the added 2 lifts it by 4 button
            // pixels.
            const uint32_t icon = ToolPixel(tool, (x + 0.5) / 2.0, (y + 0.5) / 2.0 + 2.0, 32);
            const double edge = std::min({x + 0.5, y + 0.5, 63.5 - x, 63.5 - y});
            const Rgb base = Mix({0.15, 0.1, 0.08}, face, std::clamp(edge / 4.0, 0.0, 1.0));
            // The icon is unpacked and laid over the face by its own alpha, so the button itself
            // stays opaque.
            const double a = (icon >> 24) / 255.0;
            const Rgb icon_colour{((icon >> 16) & 0xFF) / 255.0, ((icon >> 8) & 0xFF) / 255.0, (icon & 0xFF) / 255.0};
            return Argb(1, Mix(base, icon_colour, a));
        });
    }
}

} // namespace

void MakeDemoCarving(const fs::path& data)
{
    const fs::path folder = data / "Gui" / "MiniGames" / "carving";
    SavePaintedImage(folder / "background.jpg", 1024, 768, [](int x, int y) {
        const double plank = (x / 128) % 2 == 0 ? 0.0 : 0.06;
        return Argb(1, Mix({0.22, 0.14, 0.09}, {0.30, 0.20, 0.13}, plank + 0.3 * std::sin(y * 0.02 + x * 0.001)));
    });
    DrawLayers(folder);
    DrawReference(folder);
    for (std::size_t i = 0; i < DemoCarvingMarks().size(); ++i) {
        DrawMarks(folder, i);
        DrawInstrument(folder, i);
    }
}
