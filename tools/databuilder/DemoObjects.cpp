#include "DemoObjects.h"

#include "DemoPixels.h"
#include "StripFrameTable.h"

#include "core/MaskData.h"
#include "core/ObjsDataReader.h"
#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibImage.h"
#include "logic/ListCount.h"
#include "vantr/OStream.h"
#include "lumora/XmlAttributesReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgb
{
    double r, g, b;
};

enum class Form
{
    oval,     // fills its box
    box,      // a rounded rectangle
    capsule,  // a rectangle with fully rounded ends
    ring,     // a hoop
};

// How a presentation is drawn: its size (of one frame), form, colour, the
// number of frame rows, and for a still one the turn of its mark (the
// hand of a clock, the lid of a chest).
struct Look
{
    const char* file;
    int width;
    int height;
    Form form;
    Rgb colour;
    int rows = 1;
    double turn = -1.0;  // none
};

// Every presentation of "Static.xml", "Animated.xml", "Compound.xml" and
// the hall's "_objs.xml", at the sizes their junction points are marked
// for (the mirror at half: "scalings.dat" says so).
const Look kLooks[] = {
    {"cup_red.png", 40, 40, Form::box, {0.80, 0.15, 0.12}},
    {"cup_blue.png", 40, 40, Form::box, {0.15, 0.30, 0.80}},
    {"book_green.png", 36, 48, Form::box, {0.15, 0.55, 0.25}},
    {"book_brown.png", 36, 48, Form::box, {0.50, 0.30, 0.12}},
    {"apple_red.png", 32, 32, Form::oval, {0.85, 0.10, 0.10}},
    {"apple_green.png", 32, 32, Form::oval, {0.45, 0.80, 0.20}},
    {"boot_black.png", 40, 48, Form::box, {0.15, 0.15, 0.18}},
    {"boot_brown.png", 40, 48, Form::box, {0.45, 0.25, 0.10}},
    {"vase.png", 40, 64, Form::oval, {0.10, 0.60, 0.60}},
    {"bottle.png", 24, 56, Form::capsule, {0.20, 0.55, 0.30}},
    {"hat.png", 56, 40, Form::oval, {0.45, 0.20, 0.55}},
    {"scarf.png", 64, 32, Form::capsule, {0.95, 0.55, 0.10}},
    {"umbrella.png", 32, 80, Form::capsule, {0.10, 0.15, 0.45}},
    {"mirror.png", 48, 64, Form::oval, {0.80, 0.85, 0.90}},
    {"painting.png", 64, 48, Form::box, {0.55, 0.40, 0.20}},
    {"horseshoe.png", 40, 40, Form::ring, {0.55, 0.55, 0.60}},
    {"spoon.png", 40, 16, Form::capsule, {0.75, 0.75, 0.80}},
    {"torch.png", 24, 64, Form::capsule, {0.60, 0.35, 0.15}},
    {"key.png", 32, 16, Form::box, {0.90, 0.75, 0.20}},
    {"lantern.png", 32, 56, Form::box, {0.85, 0.80, 0.40}},
    {"flame.png", 16, 24, Form::oval, {1.00, 0.60, 0.10}},
    {"coin.png", 24, 24, Form::oval, {0.95, 0.78, 0.20}},
    {"clock_0.png", 48, 64, Form::oval, {0.60, 0.40, 0.20}, 1, 0.0},
    {"clock_1.png", 48, 64, Form::oval, {0.60, 0.40, 0.20}, 1, 1.0 / 3.0},
    {"clock_2.png", 48, 64, Form::oval, {0.60, 0.40, 0.20}, 1, 2.0 / 3.0},
    {"clock_turn_0.png", 48, 64, Form::oval, {0.60, 0.40, 0.20}, 4},
    {"clock_turn_1.png", 48, 64, Form::oval, {0.60, 0.40, 0.20}, 4},
    {"clock_turn_2.png", 48, 64, Form::oval, {0.60, 0.40, 0.20}, 4},
    {"chest_closed.png", 64, 48, Form::box, {0.45, 0.28, 0.12}, 1, 0.0},
    {"chest_open.png", 64, 56, Form::box, {0.45, 0.28, 0.12}, 1, 0.25},
    {"chest_opening.png", 64, 56, Form::box, {0.45, 0.28, 0.12}, 4},
    {"chest_closing.png", 64, 56, Form::box, {0.45, 0.28, 0.12}, 4},
    {"candlestick.png", 24, 56, Form::capsule, {0.75, 0.60, 0.25}},
    {"candlestick_lit.png", 24, 56, Form::capsule, {0.95, 0.80, 0.35}},
    {"box_locked.png", 48, 40, Form::box, {0.35, 0.20, 0.10}, 1, 0.0},
    {"box_half.png", 48, 40, Form::box, {0.35, 0.20, 0.10}, 1, 0.125},
    {"box_open.png", 48, 40, Form::box, {0.35, 0.20, 0.10}, 1, 0.25},
    {"portrait.png", 56, 72, Form::box, {0.40, 0.30, 0.35}},
    {"harbour.png", 64, 48, Form::box, {0.25, 0.30, 0.55}},
    {"rug.png", 96, 32, Form::box, {0.70, 0.15, 0.20}},
};

uint32_t Channel(double value)
{
    return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

uint32_t Argb(double alpha, const Rgb& c)
{
    return Channel(alpha) << 24 | Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b);
}

// The signed distance of (x, y) to the form filling a `w` by `h` box,
// negative inside.
double Distance(Form form, double w, double h, double x, double y)
{
    const double dx = x - w / 2.0;
    const double dy = y - h / 2.0;
    const double rx = w / 2.0 - 1.0;
    const double ry = h / 2.0 - 1.0;
    switch (form) {
    case Form::oval:
        return (std::hypot(dx / rx, dy / ry) - 1.0) * std::min(rx, ry);
    case Form::ring:
        return std::abs(std::hypot(dx / rx, dy / ry) - 0.75) * std::min(rx, ry) - std::min(rx, ry) * 0.2;
    case Form::box:
    case Form::capsule: {
        const double radius = form == Form::box ? std::min(rx, ry) * 0.3 : std::min(rx, ry);
        const double qx = std::max(std::abs(dx) - (rx - radius), 0.0);
        const double qy = std::max(std::abs(dy) - (ry - radius), 0.0);
        return std::hypot(qx, qy) - radius;
    }
    }
    return 1.0;
}

// The distance of (x, y) to the mark turned by `turn` (a whole turn is 1):
// a line from the centre.
double MarkDistance(double w, double h, double turn, double x, double y)
{
    const double angle = 2.0 * kPi * turn - kPi / 2.0;
    const double length = std::min(w, h) * 0.35;
    const double ex = std::cos(angle) * length, ey = std::sin(angle) * length;
    const double px = x - w / 2.0, py = y - h / 2.0;
    const double t = std::clamp((px * ex + py * ey) / (length * length), 0.0, 1.0);
    return std::hypot(px - t * ex, py - t * ey) - 1.5;
}

// One pixel of a `w` by `h` frame: the form lit from the top left, its
// rim darker, and the mark when there is one.
uint32_t Shade(const Look& look, double w, double h, double turn, double x, double y)
{
    const double inside = -Distance(look.form, w, h, x, y);
    const double alpha = std::clamp(inside + 0.5, 0.0, 1.0);
    if (alpha <= 0.0)
        return 0;
    const double light = 1.15 - 0.35 * (x / w + y / h);
    const double rim = std::clamp(2.0 - inside, 0.0, 1.0) * 0.45;
    double share = 1.0 - rim;
    if (turn >= 0.0 && MarkDistance(w, h, turn, x, y) < 0.0)
        share = 0.25;
    const Rgb& c = look.colour;
    return Argb(alpha, {c.r * light * share, c.g * light * share, c.b * light * share});
}

using demo_pixels::NewImage;
using demo_pixels::Save;

// Draws `look` scaled into a `width` by `height` image, showing its frames
// from `top` (0 to 1) of the frame down; each row of an animation turns the
// mark a quarter further. A picture that starts below the frame's top
// fades in over its first third: it reads as a glimpse of the object, not
// as a picture cut short.
void Draw(const Look& look, const fs::path& path, int width, int height, double top = 0.0)
{
    auto image = NewImage(width, height * look.rows);
    const double scale = std::min(double(width) / look.width, double(height) / look.height / (1.0 - top));
    const double w = look.width * scale, h = look.height * scale;
    for (int row = 0; row < look.rows; ++row) {
        const double turn = look.rows > 1 ? double(row) / look.rows : look.turn;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const double fx = x + 0.5 - (width - w) / 2.0;
                const double fy = y + 0.5 + top * h;
                uint32_t pixel = Shade(look, w, h, turn, fx, fy);
                const double fade = top > 0.0 ? std::min(1.0, (y + 0.5) / (height / 3.0)) : 1.0;
                pixel = uint32_t(std::lround((pixel >> 24) * fade)) << 24 | (pixel & 0xFFFFFFu);
                image->mBits[size_t(row * height + y) * size_t(width) + size_t(x)] = pixel;
            }
    }
    Save(*image, path);
}

// A soft dark ellipse in `rows` frames, each a little wider.
void DrawShadow(const fs::path& path, int width, int height, int rows)
{
    auto image = NewImage(width, height * rows);
    for (int row = 0; row < rows; ++row)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const double grow = 1.0 - 0.1 * row;
                const double d = std::hypot((x + 0.5 - width / 2.0) / (width / 2.0 * grow), (y + 0.5 - height / 2.0) / (height / 2.0));
                image->mBits[size_t(row * height + y) * size_t(width) + size_t(x)] = Argb(0.45 * std::clamp(1.0 - d, 0.0, 1.0), {0, 0, 0});
            }
    Save(*image, path);
}

// A round glow fading from its centre.
void DrawGlow(const fs::path& path, int size, const Rgb& colour)
{
    auto image = NewImage(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) / (size / 2.0);
            image->mBits[size_t(y) * size_t(size) + size_t(x)] = Argb(std::pow(std::clamp(1.0 - d, 0.0, 1.0), 2.0), colour);
        }
    Save(*image, path);
}

// "scalings.dat": the mirror's picture is half the size it was marked at.
void WriteScalings(const fs::path& path)
{
    std::stringbuf buffer;
    vantr::io::OStream stream(&buffer);
    stream.write_header();
    stream.write_pod1(std::uint8_t{0});
    const std::map<std::string, float> scalings = DemoScalings();
    vantr::game::logic::write_list_count(stream, scalings.size());
    for (const auto& [name, scale] : scalings) {
        vantr::io::write_string(stream, name);
        stream.write_pod4(scale);
    }
    std::ofstream file(path, std::ios::binary);
    if (!stream || !(file << buffer.str()))
        throw std::runtime_error("cannot write " + path.string());
}

// "mask_data.dat": one mask showing the top half of the vase standing on
// a shelf of the study.
void WriteMasks(const fs::path& path)
{
    using vantr::game::core::MaskData;
    using vantr::game::core::ObjsDataReader;
    constexpr int kWidth = 40, kHeight = 64;
    std::vector<std::uint8_t> alpha(size_t(kWidth) * kHeight, 0);
    std::fill(alpha.begin(), alpha.begin() + kWidth * kHeight / 2, std::uint8_t{255});
    const ObjsDataReader::MaskHandle mask(new MaskData("mask_vase.png_0", {320.0f, 262.0f}, "vase.png", {300.0f, 200.0f}));
    if (!mask->set_alpha({kWidth, kHeight}, {0, 0}, {kWidth, kHeight}, std::move(alpha)))
        throw std::runtime_error("the demo mask does not fit its canvas");
    ObjsDataReader reader;
    reader.add_mask(mask);
    reader.write_masks(path.string());
}

// The presentation, its icon and, for a still one, its part.
void DrawPresentation(const Look& look, const fs::path& images)
{
    Draw(look, images / look.file, look.width, look.height);
    if (look.rows > 1)
        return;
    Draw(look, images / "Representations" / "Icons" / look.file, 32, 32);
    Draw(look, images / "Representations" / "Parts" / look.file, look.width, look.height / 2, 0.5);
}

// The presentations that only the levels' files name (the states of their
// dynamic objects), each a box of the size its junction point suggests:
// centred on it, standing on it.
void DrawLevelPresentations(const fs::path& levels, const fs::path& images, std::set<std::string>& drawn)
{
    if (!fs::is_directory(levels))
        return;
    std::set<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(levels))
        if (entry.path().extension() == ".xml")
            files.insert(entry.path());
    const std::string attribute = "/@file_name";
    const std::string tail = "presentation" + attribute;
    for (const fs::path& file : files) {
        vantr::lumora::XmlAttributesReader xml;
        if (!xml.load(file.string()))
            throw std::runtime_error("cannot read " + file.string());
        for (const auto& [key, name] : xml.attributes()) {
            if (key.size() < tail.size() || key.compare(key.size() - tail.size(), tail.size(), tail) != 0 ||
                !drawn.insert(name).second)
                continue;
            const std::string junction = xml.get(key.substr(0, key.size() - attribute.size()) + "/@junction_point");
            int x = 0, y = 0;
            std::sscanf(junction.c_str(), "%d;%d", &x, &y);
            const double hue = double(std::hash<std::string>{}(name) % 360) / 360.0;
            const Look look{name.c_str(), x > 0 ? 2 * x : 64, y > 0 ? y + 2 : 96, Form::box,
                            {0.4 + 0.4 * std::sin(2 * kPi * hue), 0.4 + 0.4 * std::sin(2 * kPi * (hue + 0.33)),
                             0.4 + 0.4 * std::sin(2 * kPi * (hue + 0.67))}};
            DrawPresentation(look, images);
        }
    }
}

} // namespace

std::map<std::string, float> DemoScalings()
{
    return {{"mirror.png", 0.5f}};
}

void MakeDemoObjects(const fs::path& data)
{
    const fs::path images = data / "Gui" / "objects";
    std::set<std::string> drawn;
    for (const Look& look : kLooks) {
        DrawPresentation(look, images);
        drawn.insert(look.file);
    }
    DrawLevelPresentations(data / "logic" / "levels", images, drawn);
    DrawShadow(images / "shadows" / "round.png", 48, 16, 1);
    DrawShadow(images / "shadows" / "long.png", 80, 12, 1);
    DrawShadow(images / "shadows" / "flicker.png", 32, 12, 2);
    const Look drop{"rain_drop.png", 4, 12, Form::capsule, {0.70, 0.80, 1.00}};
    const Look splash{"rain_splash.png", 16, 8, Form::ring, {0.70, 0.80, 1.00}, 4};
    Draw(drop, images / drop.file, drop.width, drop.height);
    Draw(splash, images / splash.file, splash.width, splash.height);
    // The rain loads its splash as a plain picture: its frames come from the table.
    SaveColumnFrameTable(images / "rain_splash_anim.dat", splash.rows, splash.width, splash.height);
    DrawGlow(data / "Gui" / "lightings" / "lantern_glow.png", 128, {1.0, 0.85, 0.55});
    DrawGlow(data / "Gui" / "lightings" / "candle_glow.png", 96, {1.0, 0.75, 0.40});
    WriteScalings(data / "logic" / "objects" / "scalings.dat");
    WriteMasks(data / "logic" / "objects" / "mask_data.dat");
}
