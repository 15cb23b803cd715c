#include "DemoPanel.h"

#include "PaintedImage.h"

#include "framework/graphics/MemoryImage.h"
#include "gui/render/BrushEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t Rgb(int r, int g, int b, int a = 255)
{
    return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

// Dark wood with a lighter rim; the two top corners are cut away in a
// curve, so clicks there reach the scene.
uint32_t PanelPixel(int x, int y)
{
    const int corner = 40;
    const int dx = x < corner ? corner - x : (x >= 1024 - corner ? x - (1023 - corner) : 0);
    if (dx > 0 && y < corner && std::hypot(double(dx), double(corner - y)) > corner)
        return 0;
    if (y < 3)
        return Rgb(150, 110, 60);
    const int grain = int(12.0 * std::sin(x * 0.05 + std::sin(y * 0.3) * 2.0));
    return Rgb(90 + grain, 58 + grain / 2, 30);
}

// A brass ring over the ghost meter; transparent elsewhere.
uint32_t OverlayPixel(int x, int y)
{
    const bool meter = x >= 10 && x < 138 && y >= 8 && y < 92;
    const bool rim = meter && (x < 13 || x >= 135 || y < 11 || y >= 89);
    return rim ? Rgb(200, 160, 80) : 0;
}

// A border of `width` pixels in `colour` around a transparent inside.
void SaveFrame(const fs::path& path, int w, int h, int width, uint32_t colour)
{
    SavePaintedImage(path, w, h, [=](int x, int y) {
        return x < width || y < width || x >= w - width || y >= h - width ? colour : 0u;
    });
}

// A round lamp; the disc alone takes clicks.
void SaveLamp(const fs::path& path, uint32_t glass, uint32_t rim)
{
    SavePaintedImage(path, 88, 80, [=](int x, int y) {
        const double d = std::hypot(x + 0.5 - 44.0, y + 0.5 - 40.0);
        return d > 36.0 ? 0u : d > 32.0 ? rim : glass;
    });
}

// Ten frames, one a row, of a ring filling clockwise from the top.
void SaveTipProgress(const fs::path& path)
{
    SavePaintedImage(path, 88, 800, [](int x, int y) {
        const int frame = y / 80;
        const double dx = x + 0.5 - 44.0;
        const double dy = (y % 80) + 0.5 - 40.0;
        const double d = std::hypot(dx, dy);
        if (d < 32.0 || d > 36.0)
            return 0u;
        const double turn = std::fmod(std::atan2(dx, -dy) / (2 * M_PI) + 1.0, 1.0);
        return turn <= (frame + 1) / 10.0 ? Rgb(255, 220, 90) : 0u;
    });
}

void SaveButton(const fs::path& path, int shade)
{
    SavePaintedImage(path, 70, 26, [=](int x, int y) {
        const bool edge = x == 0 || y == 0 || x == 69 || y == 25;
        return edge ? Rgb(40, 25, 10) : Rgb(shade, shade * 3 / 4, shade / 2);
    });
}

// A small round ghost with two eyes.
uint32_t GhostPixel(int x, int y)
{
    const double dx = x + 0.5 - 12.0;
    const double dy = y + 0.5 - 11.0;
    if ((std::hypot(dx + 4.0, dy + 2.0) < 2.0) || (std::hypot(dx - 4.0, dy + 2.0) < 2.0))
        return Rgb(20, 20, 40);
    const bool body = std::hypot(dx, std::min(dy, 0.0)) < 10.0 && dy < 11.0 - std::abs(std::sin(dx)) * 2.0;
    return body ? Rgb(235, 235, 255, 220) : 0u;
}

// Paper with a darker edge: the bonus task's sheet.
uint32_t SheetPixel(int x, int y)
{
    const bool edge = x < 4 || y < 4 || x >= 196 || y >= 276;
    return edge ? Rgb(150, 120, 70) : Rgb(240, 228, 196);
}

// A ragged ink line across a line of text.
uint32_t CrossPixel(int x, int y)
{
    const double centre = 6.0 + 1.5 * std::sin(x * 0.11);
    return std::abs(y + 0.5 - centre) < 1.8 ? Rgb(150, 20, 20) : 0u;
}

// A soft round sponge for the wiping stroke.
uint32_t BrushPixel(int x, int y)
{
    const double d = std::hypot(x + 0.5 - 16.0, y + 0.5 - 16.0);
    return d < 14.0 ? Rgb(230, 230, 240, int(220 - d * 10)) : 0u;
}

// A stroke across an element's cell, left to right and back lower down, as
// a player's pointer would wipe it.
void RecordWipe(const fs::path& path, int width, int height)
{
    auto cell = std::make_shared<Vorn::MemoryImage>();
    cell->Create(width, height);
    vantr::game::gui::BrushEffect recorder;
    recorder.set_image(cell);
    const float size = float(height) * 0.9f;
    recorder.start_recording({0.0f, height * 0.3f}, {size, 255.0f, size / 4}, vantr::game::gui::BrushEffect::kWipe);
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; ++step)
        recorder.record(0.033f, {float(width) * step / kSteps, height * 0.3f});
    for (int step = kSteps - 1; step >= 0; --step)
        recorder.record(0.033f, {float(width) * step / kSteps, height * 0.75f});
    fs::create_directories(path.parent_path());
    recorder.save_brush_data(path.string());
}

} // namespace

void MakeDemoPanel(const fs::path& data)
{
    const fs::path backgrounds = data / "Gui" / "Backgrounds";
    SavePaintedImage(backgrounds / "interface.png", 1024, 100, PanelPixel);
    SavePaintedImage(backgrounds / "interface1.png", 1024, 100, OverlayPixel);
    SaveFrame(backgrounds / "frame.png", 1024, 768, 6, Rgb(120, 90, 50));

    const fs::path buttons = data / "Gui" / "Buttons";
    SaveLamp(buttons / "tip_normal.png", Rgb(255, 230, 120), Rgb(160, 110, 40));
    SaveLamp(buttons / "tip_active.png", Rgb(255, 245, 170), Rgb(200, 140, 50));
    SaveLamp(buttons / "tip_selected.png", Rgb(230, 200, 90), Rgb(140, 90, 30));
    SaveLamp(buttons / "tip_buy_normal.png", Rgb(140, 200, 120), Rgb(70, 110, 40));
    SaveLamp(buttons / "tip_buy_active.png", Rgb(170, 230, 150), Rgb(90, 140, 50));
    SaveLamp(buttons / "tip_buy_selected.png", Rgb(120, 180, 100), Rgb(60, 90, 30));
    SaveLamp(buttons / "tip_disabled.png", Rgb(130, 130, 130), Rgb(80, 80, 80));
    SaveTipProgress(buttons / "tip-progress.png");
    SaveButton(buttons / "panel_normal.png", 170);
    SaveButton(buttons / "panel_active.png", 210);
    SaveButton(buttons / "panel_selected.png", 140);
    SaveButton(buttons / "panel_disabled.png", 110);

    const fs::path images = data / "Gui" / "images";
    SavePaintedImage(images / "bonus_task.png", 200, 280, SheetPixel);
    SavePaintedImage(images / "bonus_task_item_cross.png", 200, 12, CrossPixel);
    SavePaintedImage(images / "ghost.png", 24, 24, GhostPixel);

    const fs::path wipe = data / "Gui" / "Effects" / "TaskElementDisappearance";
    SavePaintedImage(wipe / "brush.png", 32, 32, BrushPixel);
    RecordWipe(wipe / "brush_data__element_image.dat", 250, 80);
    RecordWipe(wipe / "brush_data__element_text.dat", 250, 20);
}
