#include "DemoMiniGameHost.h"

#include "PaintedImage.h"
#include "PcmSound.h"
#include "WaveWriter.h"

#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibImage.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;

uint32_t Grey(int level)
{
    return 0xFF000000u | static_cast<uint32_t>(level) * 0x010101u;
}

// The host's background, darker towards the top left.
uint32_t BackgroundGrey(int x, int y)
{
    return Grey(40 + (x + y) * 40 / 1792);
}

// A round button with a cross, in the look's colour.
void DrawCloseButton(const fs::path& path, uint32_t fill)
{
    SavePaintedImage(path, 48, 48, [fill](int x, int y) -> uint32_t {
        const double dx = x - 23.5, dy = y - 23.5;
        const double r = std::sqrt(dx * dx + dy * dy);
        if (r > 22)
            return 0;
        const bool cross = std::abs(std::abs(dx) - std::abs(dy)) < 3 && r < 14;
        return cross ? 0xFFFFFFFF : (r > 19 ? 0xFF402010 : fill);
    });
}

// Three rising notes, each fading out.
PcmSound Chime()
{
    PcmSound sound;
    const double notes[] = {523.25, 659.25, 783.99};
    const int note_frames = sound.rate / 6;
    for (double frequency : notes)
        for (int i = 0; i < note_frames; ++i) {
            const double t = static_cast<double>(i) / sound.rate;
            sound.samples.push_back(static_cast<float>(0.4 * std::exp(-6 * t) * std::sin(2 * kPi * frequency * t)));
        }
    return sound;
}

} // namespace

void MakeDemoMiniGameHost(const fs::path& staging)
{
    const fs::path mini_games = staging / "Gui" / "MiniGames";
    SavePaintedImage(mini_games / "background.png", 1024, 768, BackgroundGrey);
    SavePaintedImage(mini_games / "progress.png", 300, 20,
          [](int x, int y) { return 0xFF000000u | static_cast<uint32_t>(80 + x * 150 / 300) << 8 | (y < 4 ? 0x606060u : 0); });
    // The bar's slot lies at x 412 to 712, y 24 to 44; the bar slides in
    // from the left as the game goes on, and fills it when the game is done.
    // The patch frames the slot and covers what lies left of it, where the
    // bar waits, with the background's own greys.
    SavePaintedImage(mini_games / "progress_patch.png", 1024, 768, [](int x, int y) -> uint32_t {
        const bool frame = x >= 408 && x < 716 && y >= 20 && y < 48;
        const bool slot = x >= 412 && x < 712 && y >= 24 && y < 44;
        const bool waiting = x >= 112 && x < 408 && y >= 24 && y < 44;
        if (waiting)
            return BackgroundGrey(x, y);
        return frame && !slot ? 0xFFB08040 : 0;
    });
    SavePaintedImage(staging / "Gui" / "Backgrounds" / "dyn_obj_frame.png", 64, 64, [](int x, int y) -> uint32_t {
        const int edge = std::min(std::min(x, y), std::min(63 - x, 63 - y));
        return edge < 6 ? 0xFF6A4424 + static_cast<uint32_t>(edge) * 0x080604 : 0;
    });
    const fs::path buttons = staging / "Gui" / "Buttons";
    DrawCloseButton(buttons / "close_normal.png", 0xFFA03020);
    DrawCloseButton(buttons / "close_active.png", 0xFFD04030);
    DrawCloseButton(buttons / "close_selected.png", 0xFF702010);
    DrawCloseButton(buttons / "close_disabled.png", 0xFF808080);
    WriteWave(staging / "sound" / "game" / "mini_game_complete.wav", Chime());
}
