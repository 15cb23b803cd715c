// Builds the demo game's data, run by the build:
//   databuilder <data sources> <staging folder> <archive>
// The hand-written files of the data sources (XML, texts) are copied into the
// staging folder; the art is drawn beside them through the project's own
// image writers, the image fonts are rendered from installed faces and the
// sounds and music are synthesised; then the staging folder is packed into
// the archive the game mounts, every file named "data\" + its path inside
// the folder. The staging folder is the builder's own: it is emptied first,
// so nothing stale is packed.

#include "DemoAssociations.h"
#include "DemoBoard.h"
#include "DemoBoardRecovery.h"
#include "DemoBrush.h"
#include "DemoCampaign.h"
#include "DemoCarving.h"
#include "DemoCombinationLock.h"
#include "DemoCommon.h"
#include "DemoControls.h"
#include "DemoCursors.h"
#include "DemoMovies.h"
#include "DemoDialogs.h"
#include "DemoDrawer.h"
#include "DemoEffects.h"
#include "DemoFouls.h"
#include "DemoFroblin.h"
#include "DemoGears.h"
#include "DemoLevelEnd.h"
#include "DemoLevelPlay.h"
#include "DemoLevelScreen.h"
#include "DemoLights.h"
#include "DemoLevels.h"
#include "DemoLogos.h"
#include "DemoMenus.h"
#include "DemoMiniGameHost.h"
#include "DemoObjects.h"
#include "DemoPanel.h"
#include "DemoPainter.h"
#include "DemoPickLock.h"
#include "DemoPipe.h"
#include "DemoPipeMove.h"
#include "DemoRadio.h"
#include "DemoPuzzles.h"
#include "DemoQuests.h"
#include "DemoSounds.h"
#include "DemoTrophies.h"
#include "DemoTutor.h"
#include "DemoWalk.h"
#include "ImageFontBuilder.h"

#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibImage.h"
#include "framework/resources/PakWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using Vorn::ImageLib::Image;

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgb
{
    double r, g, b;
};

Rgb Mix(const Rgb& a, const Rgb& b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

uint32_t Channel(double value)
{
    return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

uint32_t Argb(double alpha, const Rgb& c)
{
    return Channel(alpha) << 24 | Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b);
}

// The share of a pixel inside an edge at signed distance `d` (negative
// inside): a one-pixel ramp that smooths the outline.
double Coverage(double d)
{
    return std::clamp(0.5 - d, 0.0, 1.0);
}

std::unique_ptr<Image> NewImage(int width, int height)
{
    auto image = std::make_unique<Image>();
    if (!image->Allocate(width, height))
        throw std::runtime_error("cannot make an image of " + std::to_string(width) + " x " +
                                 std::to_string(height));
    return image;
}

uint32_t& At(Image& image, int x, int y)
{
    return image.mBits[static_cast<size_t>(y) * static_cast<size_t>(image.mWidth) + static_cast<size_t>(x)];
}

// Calls paint(x, y) -> pixel for every pixel of one cel.
template <typename Paint>
void PaintCel(Image& image, int left, int width, Paint paint)
{
    for (int y = 0; y < image.mHeight; ++y)
        for (int x = 0; x < width; ++x)
            At(image, left + x, y) = paint(x + 0.5, y + 0.5);
}

// Saves as PNG or JPEG by the extension.
void Save(const Image& image, const fs::path& path)
{
    fs::create_directories(path.parent_path());
    const bool saved = path.extension() == ".jpg" ? Vorn::ImageLib::SaveJPEG(path.string(), image)
                                                   : Vorn::ImageLib::SavePNG(path.string(), image);
    if (!saved)
        throw std::runtime_error("cannot write " + path.string() + ": " + Vorn::ImageLib::LastError());
}

// An alpha image: the coverage as grey, which the image readers take from
// the blue channel.
uint32_t Grey(double coverage)
{
    return Argb(1.0, {coverage, coverage, coverage});
}

// The loading screen's background: a dusk gradient with a soft glow.
void DrawLoadingBack(const fs::path& folder)
{
    const Rgb top{0.05, 0.06, 0.20};
    const Rgb bottom{0.32, 0.12, 0.30};
    const Rgb glow{0.95, 0.75, 0.45};
    auto image = NewImage(1024, 768);
    PaintCel(*image, 0, image->mWidth, [&](double x, double y) {
        const double glowShare = 0.5 * std::exp(-std::hypot(x - 512.0, y - 560.0) / 220.0);
        return Argb(1.0, Mix(Mix(top, bottom, y / 768.0), glow, glowShare));
    });
    Save(*image, folder / "loading_back.jpg");
}

// The progress bar: a gold JPEG and a rounded outline as its alpha image.
void DrawLoadingBar(const fs::path& folder)
{
    constexpr int kWidth = 400;
    constexpr int kHeight = 32;
    constexpr double kRadius = 14.0;
    const Rgb dark{0.55, 0.36, 0.08};
    const Rgb light{1.0, 0.86, 0.45};
    auto color = NewImage(kWidth, kHeight);
    PaintCel(*color, 0, kWidth, [&](double, double y) {
        const double shine = 1.0 - std::abs(y - kHeight * 0.35) / kHeight;
        return Argb(1.0, Mix(dark, light, shine));
    });
    Save(*color, folder / "loading_bar.jpg");

    auto alpha = NewImage(kWidth, kHeight);
    PaintCel(*alpha, 0, kWidth, [&](double x, double y) {
        // Distance to a rounded rectangle inset by one pixel.
        const double qx = std::max(std::abs(x - kWidth / 2.0) - (kWidth / 2.0 - 1.0 - kRadius), 0.0);
        const double qy = std::max(std::abs(y - kHeight / 2.0) - (kHeight / 2.0 - 1.0 - kRadius), 0.0);
        return Grey(Coverage(std::hypot(qx, qy) - kRadius));
    });
    Save(*alpha, folder / "loading_bar_alpha.png");
}

// A round gem lit from the upper left, with its own alpha.
void DrawGem(const fs::path& folder)
{
    constexpr double kSize = 64.0;
    constexpr double kRadius = 28.0;
    const Rgb deep{0.02, 0.30, 0.35};
    const Rgb bright{0.40, 0.95, 0.90};
    auto image = NewImage(64, 64);
    PaintCel(*image, 0, 64, [&](double x, double y) {
        const double dx = x - kSize / 2.0;
        const double dy = y - kSize / 2.0;
        const double light = std::clamp(0.6 - (dx + dy) / (3.0 * kRadius), 0.0, 1.0);
        const double spot = std::exp(-std::hypot(dx + 10.0, dy + 10.0) / 4.0);
        return Argb(Coverage(std::hypot(dx, dy) - kRadius), Mix(Mix(deep, bright, light), {1, 1, 1}, spot));
    });
    Save(*image, folder / "gem.png");
}

// A four-pointed sparkle growing and fading over eight cels of 32 x 32.
void DrawSparkle(const fs::path& folder)
{
    constexpr int kCels = 8;
    constexpr int kCel = 32;
    auto image = NewImage(kCel * kCels, kCel);
    for (int cel = 0; cel < kCels; ++cel) {
        const double size = 1.0 + 5.0 * std::sin(kPi * (cel + 0.5) / kCels);
        PaintCel(*image, cel * kCel, kCel, [&](double x, double y) {
            const double dx = std::abs(x - kCel / 2.0);
            const double dy = std::abs(y - kCel / 2.0);
            // Bright along the two axes, fading with distance.
            const double rays = std::exp(-std::min(dx, dy) / 1.2) * std::exp(-std::max(dx, dy) / (2.5 * size));
            const double core = std::exp(-std::hypot(dx, dy) / size);
            return Argb(std::max(rays, core), {1.0, 0.97, 0.80});
        });
    }
    Save(*image, folder / "sparkle.png");
}

// A gold coin with a shine sweeping over it in six opaque JPEG cels of
// 48 x 48, and one cel of alpha grid that rounds every cel.
void DrawCoin(const fs::path& folder)
{
    constexpr int kCels = 6;
    constexpr int kCel = 48;
    constexpr double kRadius = 22.0;
    const Rgb rim{0.60, 0.40, 0.05};
    const Rgb face{0.95, 0.75, 0.20};
    auto image = NewImage(kCel * kCels, kCel);
    for (int cel = 0; cel < kCels; ++cel) {
        const double sweep = -kCel / 2.0 + kCel * cel / (kCels - 1.0);
        PaintCel(*image, cel * kCel, kCel, [&](double x, double y) {
            const double dx = x - kCel / 2.0;
            const double dy = y - kCel / 2.0;
            const double ring = std::abs(std::hypot(dx, dy) - (kRadius - 3.0)) < 1.5 ? 1.0 : 0.0;
            const double shine = std::exp(-std::abs(dx + dy - sweep) / 3.0);
            return Argb(1.0, Mix(Mix(face, rim, ring), {1, 1, 0.9}, 0.8 * shine));
        });
    }
    Save(*image, folder / "coin.jpg");

    auto grid = NewImage(kCel, kCel);
    PaintCel(*grid, 0, kCel, [&](double x, double y) {
        return Grey(Coverage(std::hypot(x - kCel / 2.0, y - kCel / 2.0) - kRadius));
    });
    Save(*grid, folder / "coin_grid.png");
}

// Whether `inner` is `outer` or lies inside it.
bool Within(const fs::path& inner, const fs::path& outer)
{
    const auto [end, ignored] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return end == outer.end();
}

// Empties the staging folder and copies the sources into it.
void Stage(const fs::path& sources, const fs::path& staging)
{
    if (!fs::is_directory(sources))
        throw std::runtime_error("no data sources in " + sources.string());
    const fs::path from = fs::weakly_canonical(sources);
    const fs::path to = fs::weakly_canonical(staging);
    if (Within(from, to) || Within(to, from))
        throw std::runtime_error("the staging folder " + to.string() + " and the data sources " + from.string() +
                                 " must not lie in one another");
    fs::remove_all(to);
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: databuilder <data sources> <staging folder> <archive>\n");
        return 2;
    }
    try {
        const fs::path staging = argv[2];
        Stage(argv[1], staging);

        DrawLoadingBack(staging / "images" / "init");
        DrawLoadingBar(staging / "images" / "init");
        DrawGem(staging / "images" / "common");
        DrawSparkle(staging / "images" / "common");
        DrawCoin(staging / "images" / "common");
        DrawDemoLogos(staging / "logo");
        DrawDemoCursors(staging / "Gui" / "cursors");
        MakeDemoMovies(staging / "movies");
        DrawDemoControls(staging / "images" / "controls");
        DrawDemoDialogs(staging / "images" / "dialogs");
        MakeDemoMenus(staging);
        MakeDemoBoard(staging);
        DrawDemoCommon(staging / "images" / "common", staging / "images" / "init");
        MakeDemoObjects(staging);
        MakeDemoDrawer(staging);
        MakeDemoQuests(staging);
        MakeDemoLevelEnd(staging);
        MakeDemoLevelScreen(staging);
        MakeDemoLights(staging);
        MakeDemoEffects(staging);
        MakeDemoLevelPlay(staging);
        MakeDemoBrush(staging);
        MakeDemoTrophies(staging);
        MakeDemoMiniGameHost(staging);
        MakeDemoPipe(staging);
        MakeDemoPipeMove(staging);
        MakeDemoPickLock(staging);
        MakeDemoPuzzles(staging);
        MakeDemoAssociations(staging);
        MakeDemoRadio(staging);
        MakeDemoBoardRecovery(staging);
        MakeDemoPainter(staging);
        MakeDemoFroblin(staging);
        MakeDemoGears(staging);
        MakeDemoCarving(staging);
        MakeDemoCombinationLock(staging);
        MakeDemoWalk(staging);
        MakeDemoFouls(staging);
        MakeDemoTutor(staging);
        MakeDemoPanel(staging);
        // The levels' places take the boxes of the pictures made above.
        MakeDemoLevels(staging);

        const std::wstring characters = ImageFontBuilder::CodePageCharacters();
        ImageFontBuilder({"DejaVu Sans", 16, false}, characters).Write(staging / "fonts", "sans16", false);
        ImageFontBuilder({"DejaVu Serif", 28, true}, characters).Write(staging / "fonts", "title28", true);
        // The combination lock's rollers carry digits.
        ImageFontBuilder({"DejaVu Sans", 48, true}, L"0123456789").Write(staging / "fonts", "roller48", false);

        MakeDemoCampaign(staging, "data/music");
        MakeDemoSounds(staging / "sounds", staging / "music", "data/music");

        Vorn::PakWriter writer;
        const size_t count = writer.AddFolder(staging.string(), "data");
        writer.Save(argv[3]);
        std::printf("databuilder: %zu files packed into %s\n", count, argv[3]);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "databuilder: %s\n", error.what());
        return 1;
    }
}
