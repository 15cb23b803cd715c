/*
 * Draws the gears game's pictures from the numbers in the staged catalogue, which must therefore
 * be in place first; an unreadable one ends the run with an exception. MakeDemoGears finds each
 * game entry by its tooth attribute, reads the tooth sizes and has DrawGear paint each listed gear
 * through GearDistance. Marks, cover and optional border follow for each entry, and the sounds are
 * written once at the end.
 */
#include "DemoGears.h"

#include "DemoPixels.h"
#include "DemoTones.h"
#include "WaveWriter.h"

#include "lumora/XmlAttributesReader.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using namespace demo_pixels;

namespace {

constexpr double kTwoPi = 6.28318530717958647692;
constexpr const char* kToothKey = "/gears/tooth/@l0";
// The cover's width; the catalogue starts it this far left of the board.
constexpr int kCoverWidth = 160;

struct Teeth
{
    double h, l0, l1, d;
};

// The game's paths name files below the data folder as "data/...".
fs::path Staged(const fs::path& data, const std::string& game_path)
{
    // Searching with rfind from position 0 tests only the start of the path: "data/Gui/a" becomes
    // "Gui/a" below the staging folder, and a path without the prefix is appended whole.
    const std::string prefix = "data/";
    return data / (game_path.rfind(prefix, 0) == 0 ? game_path.substr(prefix.size()) : game_path);
}

// Signed distance to the gear's outline at (x, y) from its centre.
double GearDistance(const Teeth& t, int n, double x, double y)
{
    // The root circle's circumference is n teeth and n gaps, so 12 teeth with l0 = 10 and d = 10
    // give 240 / 2 pi = 38.2. The values n, l0 + d and h must be above zero, since each ends up as
    // a divisor. DrawGear repeats this formula, and the two must agree.
    const double root = n * (t.l0 + t.d) / kTwoPi;
    const double r = std::hypot(x, y);
    const double tooth = t.l0 / root;
    const double pitch = kTwoPi / n;
    // The angle from the nearest tooth's middle. Adding a full turn first keeps fmod's result from
    // being negative. With 12 teeth the pitch is 0.524 and the tooth 0.262 wide: angle 0.5 gives
    // 0.369, more than half a pitch, so it becomes -0.155, measured from the next tooth.
    double along = std::fmod(std::atan2(y, x) + kTwoPi, pitch) - tooth / 2.0;
    if (along > pitch / 2.0)
        along -= pitch;
    const double height = r - root;
    const double half_width = t.l0 / 2.0 + (t.l1 - t.l0) / 2.0 * std::clamp(height / t.h, 0.0, 1.0);
    // The largest of the three distances is negative only within tip, flanks and foot together.
    // The foot reaches one pixel below the root circle, so that tooth and disc overlap without a
    // seam when the smaller distance joins them.
    const double in_tooth = std::max({height - t.h, std::abs(along) * root - half_width, -height - 1.0});
    return std::min(r - root, in_tooth);
}

void DrawGear(const fs::path& file, const Teeth& t, int n)
{
    const double root = n * (t.l0 + t.d) / kTwoPi;
    // The side is even, so the gear's centre falls on a whole pixel: root 38.2 and h 8 give 2 * 46
    // + 2 = 94, with the centre at 47.
    const int side = 2 * static_cast<int>(root + t.h) + 2;
    auto image = NewImage(side, side);
    const double c = side * 0.5;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
        {
            const double x = i - c;
            const double y = j - c;
            const double r = std::hypot(x, y);
            const double shade = std::clamp(0.5 - (x + y) / (4.0 * root), 0.0, 1.0);
            const Rgb brass = Mix({0.55, 0.4, 0.15}, {0.95, 0.8, 0.4}, shade);
            // A darker groove inside the rim and a hub, all opaque.
            const double groove = std::max(0.0, 1.0 - std::abs(r - root * 0.72) / 3.0);
            // Mixed in last, so the hub covers brass and groove alike.
            const double hub = Coverage(r - root * 0.22);
            const Rgb look = Mix(Mix(brass, {0.3, 0.2, 0.08}, 0.6 * groove), {0.35, 0.35, 0.38}, hub);
            At(*image, i, j) = Argb(Coverage(GearDistance(t, n, x, y)), look);
        }
    Save(*image, file);
}

void DrawDot(const fs::path& file, const Rgb& colour)
{
    auto image = NewImage(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const double r = std::hypot(x + 0.5 - 8.0, y + 0.5 - 8.0);
            At(*image, x, y) = Argb(Coverage(r - 6.5), Mix({0.1, 0.1, 0.1}, colour, Coverage(r - 4.5)));
        }
    Save(*image, file);
}

// A pale glint that sweeps once across the board as the game starts, from
// beyond its left edge to beyond its right: it hides nothing, so a lesson
// shown at the start has the whole board under it.
void DrawCover(const fs::path& file)
{
    auto image = NewImage(kCoverWidth, 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < kCoverWidth; ++x)
        {
            // Measured in quarter widths, the offset is about 2 at either side, where the glint
            // has faded to an alpha of about 1 in 255 and shows no hard edge.
            const double across = (x + 0.5 - kCoverWidth / 2.0) / (kCoverWidth / 4.0);
            At(*image, x, y) = Argb(0.25 * std::exp(-across * across), {1.0, 0.95, 0.8});
        }
    Save(*image, file);
}

// A frame round the screen and a bar before the spare gears' field.
void DrawBorder(const fs::path& file, int field_left)
{
    auto image = NewImage(1024, 768);
    const Rgb wood{0.3, 0.2, 0.1};
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
        {
            // Pixels to the nearest screen edge, 0 on the outermost row or column; the frame takes
            // 0 to 11 and lightens inwards.
            const int edge = std::min({x, y, 1023 - x, 767 - y});
            if (edge < 12 || (x >= field_left - 20 && x < field_left - 10))
                At(*image, x, y) = Argb(1.0, Mix(wood, {0.55, 0.4, 0.2}, edge < 12 ? edge / 12.0 : 0.5));
        }
    Save(*image, file);
}

} // namespace

void MakeDemoGears(const fs::path& data)
{
    vantr::lumora::XmlAttributesReader catalogue;
    const fs::path file = data / "logic" / "levels" / "mini_games.xml";
    if (!catalogue.load(file.string()))
        throw std::runtime_error("cannot read " + file.string());
    for (const auto& [key, value] : catalogue.attributes())
    {
        // The id before the suffix must not be empty, so a key that is the bare suffix is skipped
        // too.
        if (key.size() <= std::string(kToothKey).size() || !key.ends_with(kToothKey))
            continue;
        const std::string id = key.substr(0, key.size() - std::string(kToothKey).size());
        const auto number = [&](const std::string& suffix) { return std::stod(catalogue.get_or(id + suffix, "0")); };
        const Teeth teeth{number("/gears/tooth/@h"), number("/gears/tooth/@l0"), number("/gears/tooth/@l1"),
                          number("/gears/tooth/@d")};
        const fs::path folder = Staged(data, catalogue.get(id + "/@gears_images_dir"));
        // Gears must be numbered from 0 without a gap: the first missing number ends the list.
        for (int g = 0; catalogue.exists(id + "/gears/gear" + std::to_string(g) + "/@image"); ++g)
        {
            const std::string gear = id + "/gears/gear" + std::to_string(g);
            const int teeth_count = std::stoi(catalogue.get(gear + "/@n"));
            DrawGear(folder / (catalogue.get(gear + "/@image") + ".png"), teeth, teeth_count);
        }
        DrawDot(folder / "axis.png", {0.6, 0.6, 0.62});
        DrawDot(folder / "axis_busy.png", {0.95, 0.75, 0.2});
        DrawCover(folder / "cover.png");
        const std::string border = catalogue.get(id + "/@game_field_border");
        // std::stoi reads only the leading whole number, which places the bar.
        if (!border.empty())
            DrawBorder(Staged(data, border + ".png"), std::stoi(catalogue.get(id + "/game_field/@min")));
    }
    const fs::path sounds = data / "sound" / "game" / "gears";
    WriteWave(sounds / "element_catch_attached.wav", Glide(420, 520, 0.09, 30, 0.3));
    WriteWave(sounds / "element_catch_free.wav", Glide(600, 760, 0.07, 35));
    WriteWave(sounds / "element_release_attaching.wav", Glide(520, 340, 0.14, 22, 0.2));
    WriteWave(sounds / "element_release_free.wav", Glide(480, 400, 0.08, 35));
    WriteWave(sounds / "gears_connected.wav", Glide(1200, 1250, 0.2, 15, 0.1));
    WriteWave(sounds / "gears_rotation.wav", Glide(140, 140, 1.0, 0.0, 0.5));
}
