#include "DemoTrophies.h"

#include "PaintedImage.h"
#include "SweptTone.h"
#include "WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

using Paint = std::function<uint32_t(int x, int y)>;

uint32_t Argb(int a, int r, int g, int b)
{
    return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
           static_cast<uint32_t>(b);
}

// A trophy's silhouette in a unit box (u, v from 0 to 1): whether the
// point is inside.
struct Shape
{
    const char* name;
    int width, height;
    int r, g, b;
    bool (*inside)(double u, double v);
};

bool Bust(double u, double v)
{
    const double head = std::hypot(u - 0.5, (v - 0.25) * 1.3);
    const bool shoulders = v > 0.45 && v < 0.8 && std::abs(u - 0.5) < 0.45 - (0.8 - v) * 0.6;
    const bool base = v >= 0.8 && std::abs(u - 0.5) < 0.3;
    return head < 0.2 || shoulders || base;
}

bool Vase(double u, double v)
{
    const double half = 0.12 + 0.3 * std::sin(v * 3.0) * (v > 0.1 ? 1.0 : 0.0);
    return v > 0.02 && std::abs(u - 0.5) < std::max(0.1, half);
}

bool Painting(double u, double v)
{
    return u > 0.02 && u < 0.98 && v > 0.02 && v < 0.98;
}

const Shape kTrophies[] = {
    {"bust", 160, 220, 225, 222, 215, Bust},
    {"bust_gold", 160, 220, 230, 190, 70, Bust},
    {"vase", 140, 200, 70, 110, 190, Vase},
    {"painting", 200, 150, 150, 90, 60, Painting},
};

// Shaded from the left, with a soft edge; transparent outside.
Paint TrophyPaint(const Shape& shape, int width, int height)
{
    return [shape, width, height](int x, int y) {
        const double u = (x + 0.5) / width;
        const double v = (y + 0.5) / height;
        if (!shape.inside(u, v))
            return 0u;
        const double light = 0.65 + 0.35 * (1.0 - u);
        const bool canvas = shape.inside == Painting && u > 0.1 && u < 0.9 && v > 0.12 && v < 0.88;
        if (canvas)
            return Argb(255, int(60 + 80 * v), int(80 + 60 * u), int(120 - 40 * v));
        return Argb(255, int(shape.r * light), int(shape.g * light), int(shape.b * light));
    };
}

// A wood-panelled room: wall, a dado rail and a floor in perspective.
uint32_t Room(int x, int y)
{
    if (y >= 560)
        return Argb(255, 90 + (y - 560) / 6, 60 + (y - 560) / 8, 40);
    if (y >= 540)
        return Argb(255, 70, 45, 30);
    const int stripe = (x / 64) % 2;
    return Argb(255, 110 + 10 * stripe, 80 + 6 * stripe, 60);
}

uint32_t Panel(int x, int y)
{
    if (x >= 236)
        return Argb(255, 216, 166, 64);
    const bool slot_frame = ((y - 40) % 220 < 2 || (y - 40) % 220 == 199) && y >= 40 && y < 700 && x >= 20 && x < 220;
    return slot_frame ? Argb(255, 150, 120, 60) : Argb(235, 40, 32, 48);
}

// An arrow tab pointing left (hide) or right (show), lighter by look.
Paint Arrow(bool right, int lift)
{
    return [right, lift](int x, int y) {
        const int from_tip = right ? 31 - x : x;
        const bool arrow = std::abs(y - 44) < from_tip - 4 && from_tip < 24;
        return arrow ? Argb(255, 255, 236, 190) : Argb(255, 90 + lift, 70 + lift, 40 + lift);
    };
}

// A room seen from its doorway: back wall, side walls and floor meeting at
// a vanishing point, in the room's own colours.
Paint RoomPicture(int wall_r, int wall_g, int wall_b)
{
    return [=](int x, int y) {
        const double dx = (x - 512.0) / 512.0;
        const double dy = (y - 360.0) / 360.0;
        const bool back = std::abs(dx) < 0.45 && std::abs(dy) < 0.45;
        const double shade = back ? 1.0 : 0.75 - 0.2 * std::max(std::abs(dx), std::abs(dy));
        if (!back && dy > std::abs(dx))
            return Argb(255, int(120 * shade), int(85 * shade), int(50 * shade));
        return Argb(255, int(wall_r * shade), int(wall_g * shade), int(wall_b * shade));
    };
}

uint32_t GalleryPage(int x, int y)
{
    const bool frame = x >= 246 && x < 778 && y >= 124 && y < 531;
    if (frame)
        return Argb(255, 190, 150, 70);
    return Argb(255, 60 + y / 20, 40 + x / 40, 50);
}

} // namespace

void MakeDemoTrophies(const fs::path& data)
{
    // The game names the room's own art "data/Gui/trophy/..." and the items
    // "data/gui/trophy/...": one folder, which loose-file lookups find under
    // either spelling.
    const fs::path trophy = data / "Gui" / "trophy";
    SavePaintedImage(trophy / "room.jpg", 1024, 768, Room);
    SavePaintedImage(trophy / "buy_interface.png", 240, 768, Panel);
    const std::pair<const char*, int> looks[] = {{"normal", 0}, {"active", 40}, {"selected", 80}};
    for (const auto& [look, lift] : looks) {
        SavePaintedImage(trophy / ("show_" + std::string(look) + ".png"), 32, 88, Arrow(true, lift));
        SavePaintedImage(trophy / ("hide_" + std::string(look) + ".png"), 32, 88, Arrow(false, lift));
    }
    for (const Shape& shape : kTrophies) {
        SavePaintedImage(trophy / (std::string(shape.name) + ".png"), shape.width, shape.height,
             TrophyPaint(shape, shape.width, shape.height));
        SavePaintedImage(trophy / "icons" / (std::string(shape.name) + ".png"), 96, 96, TrophyPaint(shape, 96, 96));
    }
    SavePaintedImage(data / "Gui" / "Gallery" / "background.jpg", 1024, 768, GalleryPage);
    // The rooms' own pictures, which the gallery shows once they are done.
    SavePaintedImage(data / "Gui" / "objects" / "hall_background.png", 1024, 768, RoomPicture(150, 120, 100));
    SavePaintedImage(data / "Gui" / "objects" / "attic_background.png", 1024, 768, RoomPicture(110, 100, 120));
    SavePaintedImage(data / "Gui" / "objects" / "study_background.png", 1024, 768, RoomPicture(130, 95, 70));
    SavePaintedImage(data / "Gui" / "objects" / "cellar_background.png", 1024, 768, RoomPicture(95, 95, 90));

    // Short cues: each slides from one pitch to another and fades in a third of its length.
    struct Cue
    {
        const char* file;
        double seconds, from_hz, to_hz;
    };
    const Cue cues[] = {
        {"TrophyScreen/trophy_by_cursor.wav", 0.12, 1200.0, 1400.0},
        {"TrophyScreen/trophy_appear_effect.wav", 0.7, 600.0, 1800.0},
        {"TrophyScreen/BuyInterface_start_appear.wav", 0.4, 300.0, 700.0},
        {"TrophyScreen/BuyInterface_start_disappear.wav", 0.4, 700.0, 300.0},
        {"GalleryScreen/picture_state__from_box_to_screen.wav", 0.5, 400.0, 900.0},
        {"GalleryScreen/picture_state__from_screen_to_box.wav", 0.5, 900.0, 400.0},
        {"GalleryScreen/picture_state__by_screen.wav", 0.15, 1000.0, 1000.0},
        {"GalleryScreen/picture_state__by_box.wav", 0.15, 600.0, 600.0},
    };
    for (const Cue& cue : cues) {
        const fs::path file = data / "sound" / "game" / cue.file;
        fs::create_directories(file.parent_path());
        WriteWave(file, SweptTone(cue.seconds, cue.from_hz, cue.to_hz, cue.seconds / 3.0));
    }
}
