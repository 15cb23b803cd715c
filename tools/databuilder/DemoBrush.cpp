#include "DemoBrush.h"

#include "PaintedImage.h"
#include "SweptTone.h"
#include "WaveWriter.h"

#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibImage.h"
#include "gui/render/BrushEffect.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// The box of the dialog the stroke paints in (the common skin's "box_for_brush").
constexpr int kBoxWidth = 480;
constexpr int kBoxHeight = 260;
constexpr float kTick = 1.0f / 30.0f;

uint32_t Rgb(int r, int g, int b)
{
    return 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

// A round brush seen from the side: a wooden handle, a metal ferrule and
// dark bristles narrowing to the tip at the bottom.
uint32_t BrushPixel(int x, int y)
{
    const int off_centre = std::abs(2 * x + 1 - 32);  // in half pixels
    if (y < 52)
        return off_centre <= 10 ? Rgb(150 - y, 90, 40) : 0;
    if (y < 66)
        return off_centre <= 16 ? Rgb(190, 190, 200) : 0;
    const int half_width = 16 * (95 - y) / 29;
    return off_centre <= half_width ? Rgb(40, 30, 25) : 0;
}

void DrawBrush(const fs::path& path)
{
    SavePaintedImage(path, 32, 96, BrushPixel);
}

// Four strokes across the box, left to right and back, one point a tick.
void RecordZigzag(const fs::path& path)
{
    auto box = std::make_shared<Vorn::MemoryImage>();
    box->Create(kBoxWidth, kBoxHeight);
    vantr::game::gui::BrushEffect recorder;
    recorder.set_image(box);
    const float rows[] = {30.0f, 100.0f, 170.0f, 235.0f};
    const float margin = 20.0f;
    recorder.start_recording({margin, rows[0]}, {80.0f, 255.0f, 24.0f}, vantr::game::gui::BrushEffect::kReveal);
    constexpr int kStepsPerRow = 8;
    for (int row = 0; row < 4; ++row) {
        const bool rightwards = row % 2 == 0;
        for (int step = 1; step <= kStepsPerRow; ++step) {
            const float share = static_cast<float>(step) / kStepsPerRow;
            const float along = margin + share * (kBoxWidth - 2 * margin);
            const float x = rightwards ? along : kBoxWidth - along;
            // Each stroke drops towards the next row as it ends.
            const float next = row < 3 ? rows[row + 1] : rows[row];
            recorder.record(kTick, {x, rows[row] + (next - rows[row]) * share * share * 0.5f});
        }
    }
    fs::create_directories(path.parent_path());
    recorder.save_brush_data(path.string());
}

} // namespace

void MakeDemoBrush(const fs::path& data)
{
    const fs::path folder = data / "Gui" / "Effects" / "BrushPushScreenEffect";
    DrawBrush(folder / "brush.png");
    RecordZigzag(folder / "brush_data.dat");
    WriteWave(data / "sound" / "game" / "BrushPushScreenEffect" / "start.wav", SweptTone(0.45, 1400.0, 500.0, 0.2));
}
