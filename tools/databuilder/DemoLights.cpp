#include "DemoLights.h"

#include "PaintedImage.h"
#include "SweptTone.h"
#include "WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kFairyFrames = 4;
constexpr int kFairySize = 48;
constexpr int kFireFrames = 4;

uint32_t Argb(double alpha, double r, double g, double b)
{
    const auto channel = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return channel(alpha) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

// A one-pixel soft edge at signed distance `d` (negative inside).
double Coverage(double d)
{
    return std::clamp(0.5 - d, 0.0, 1.0);
}

// White light falling off from the middle, opaque: drawn additively (and
// read by brightness in the alpha path), its black rim adds nothing.
uint32_t Glow(int x, int y, int size, double r, double g, double b)
{
    const double d = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) / (size / 2.0);
    const double light = std::pow(std::clamp(1.0 - d, 0.0, 1.0), 1.5);
    return Argb(1.0, r * light, g * light, b * light);
}

// The darkness of dark levels, as the alpha of black over the scene: a
// vignette, clear in the middle and darker towards the corners.
uint32_t Darkness(int x, int y)
{
    const double dx = (x - 512) / 512.0;
    const double dy = (y - 384) / 384.0;
    const double reach = std::clamp((std::sqrt(dx * dx + dy * dy) - 0.45) / 0.9, 0.0, 1.0);
    return static_cast<uint32_t>(std::lround(reach * 200.0));
}

// One frame row of the fairy: a small bright body with wings that beat.
uint32_t Fairy(int x, int y)
{
    const int frame = y / kFairySize;
    const double cx = x + 0.5 - kFairySize / 2.0;
    const double cy = y % kFairySize + 0.5 - kFairySize / 2.0;
    const double body = Coverage(std::hypot(cx, cy * 0.8) - 6.0);
    const double beat = 0.6 + 0.4 * std::cos(frame * 2.0 * kPi / kFairyFrames);
    const double wing = Coverage(std::hypot(std::fabs(cx) - 11.0, (cy + 4.0) / beat) - 9.0) * 0.7;
    const double alpha = std::max(body, wing);
    return Argb(alpha, 1.0, 0.95 - 0.2 * wing, 0.7 + 0.3 * body);
}

// A pale sheet with two dark eyes and a wavy hem.
uint32_t Ghost(int x, int y)
{
    constexpr double w = 128.0, h = 160.0;
    const double cx = x + 0.5 - w / 2.0;
    const double cy = y + 0.5;
    const double head = std::hypot(cx, cy - 56.0) - 52.0;
    const double hem = h - 14.0 + 8.0 * std::sin(cx / 9.0);
    const double sheet = cy > 56.0 ? std::max(std::fabs(cx) - 52.0, cy - hem) : head;
    const double alpha = Coverage(sheet) * 0.9;
    const double eye = std::min(std::hypot(cx - 18.0, cy - 52.0), std::hypot(cx + 18.0, cy - 52.0)) - 8.0;
    const double shade = eye < 0.0 ? 0.15 : 0.92;
    return Argb(alpha, shade, shade, shade + 0.06);
}

// The lamp: a dark body with a glass box on a foot.
uint32_t Lamp(int x, int y)
{
    const double cx = x + 0.5 - 20.0;
    const double glass = std::max(std::fabs(cx) - 13.0, std::fabs(y + 0.5 - 30.0) - 16.0);
    const double frame = std::max(std::fabs(cx) - 16.0, std::fabs(y + 0.5 - 32.0) - 22.0);
    const double foot = std::max(std::fabs(cx) - 10.0, std::fabs(y + 0.5 - 60.0) - 4.0);
    if (glass < 0.0)
        return Argb(0.55, 0.9, 0.85, 0.6);
    return Argb(Coverage(std::min(frame, foot)), 0.22, 0.18, 0.14);
}

// The flame in its frames: a drop of fire that leans and flickers.
uint32_t Fire(int x, int y)
{
    constexpr int size = 16;
    const int frame = y / size;
    const double lean = 1.5 * std::sin(frame * 2.0 * kPi / kFireFrames);
    const double cx = x + 0.5 - size / 2.0 - lean * (1.0 - (y % size) / double(size));
    const double cy = y % size + 0.5 - 10.0;
    const double d = std::hypot(cx * (cy < 0.0 ? 1.0 + -cy / 6.0 : 1.0), cy) - 5.0;
    return Argb(Coverage(d), 1.0, 0.75 - 0.05 * frame, 0.25);
}

// The dark room's window frame: its edge and the cross between the panes.
constexpr int kFrame = 6;
constexpr int kCrossX = (kDarkRoomWindow.left + kDarkRoomWindow.right - kFrame) / 2;
constexpr int kCrossY = (kDarkRoomWindow.top + kDarkRoomWindow.bottom - kFrame) / 2;

bool InWindow(int x, int y)
{
    return x >= kDarkRoomWindow.left && x < kDarkRoomWindow.right && y >= kDarkRoomWindow.top &&
           y < kDarkRoomWindow.bottom;
}

bool OnWindowFrame(int x, int y)
{
    return x < kDarkRoomWindow.left + kFrame || x >= kDarkRoomWindow.right - kFrame ||
           y < kDarkRoomWindow.top + kFrame || y >= kDarkRoomWindow.bottom - kFrame ||
           (x >= kCrossX && x < kCrossX + kFrame) || (y >= kCrossY && y < kCrossY + kFrame);
}

// The dark room: bluish walls, a wooden floor and a window at the back
// whose panes are clear, so that the night behind them shows through.
uint32_t DarkRoom(int x, int y)
{
    if (InWindow(x, y))
        return OnWindowFrame(x, y) ? Argb(1.0, 0.16, 0.12, 0.10) : 0;
    const double dx = (x - 512.0) / 512.0;
    const double dy = (y - 360.0) / 360.0;
    const bool back = std::fabs(dx) < 0.45 && std::fabs(dy) < 0.45;
    const double shade = back ? 1.0 : 0.75 - 0.2 * std::max(std::fabs(dx), std::fabs(dy));
    if (!back && dy > std::fabs(dx))
        return Argb(1.0, 0.45 * shade, 0.32 * shade, 0.20 * shade);
    return Argb(1.0, 0.38 * shade, 0.40 * shade, 0.52 * shade);
}

// The night beyond the window, under the room and its rain: deep blue,
// paler toward the bottom.
uint32_t Night(int, int y)
{
    return Argb(1.0, 0.10, 0.12, 0.25 + 0.1 * (y - 360.0) / 360.0);
}

// Where the rain lands: the lower panes of the window, most drops near
// the sill, some further up as if further off; nowhere else. A drop falls
// from above the scene, hidden by the wall until it passes the window.
uint32_t RainLanding(int x, int y)
{
    const int inset = kFrame + 8; // the splash's half width
    std::uint32_t alpha = 0;
    if (x >= kDarkRoomWindow.left + inset && x < kDarkRoomWindow.right - inset && y < kDarkRoomWindow.bottom - inset)
        alpha = y >= kDarkRoomWindow.bottom - 40 ? 255 : y >= kCrossY + 20 ? 60 : 0;
    return alpha << 24 | 0xFFFFFFu;
}

} // namespace

uint32_t DarkLevelShade(int x, int y)
{
    const uint32_t grey = 255 - Darkness(x, y);
    return 0xFF000000u | grey << 16 | grey << 8 | grey;
}

void MakeDemoLights(const fs::path& data)
{
    const fs::path images = data / "Gui" / "images";
    SavePaintedImage(images / "fairy_hint.png", kFairySize, kFairySize * kFairyFrames, Fairy);
    SavePaintedImage(images / "fairy_hint_light.png", 96, 96,
                     [](int x, int y) { return Glow(x, y, 96, 0.9, 0.8, 1.0); });
    SavePaintedImage(images / "ghost_big.png", 128, 160, Ghost);
    SavePaintedImage(images / "ghost_life.png", 240, 14, [](int x, int) {
        return Argb(1.0, 0.85 - 0.4 * x / 240.0, 0.2 + 0.5 * x / 240.0, 0.25);
    });
    SavePaintedImage(images / "ghost_life_background.png", 240, 14,
                     [](int, int) { return Argb(0.7, 0.08, 0.08, 0.1); });
    // Without 3D the dark levels share this alpha darkening; the level's own
    // multiply images must match its size and its look.
    SavePaintedImage(images / "darkening_software.png", 1024, 768,
                     [](int x, int y) { return Darkness(x, y) << 24; });
    SavePaintedImage(images / "dark_room_darkening.png", 1024, 768, DarkLevelShade);
    SavePaintedImage(images / "LightSource.png", 200, 200, [](int x, int y) { return Glow(x, y, 200, 1.0, 0.95, 0.85); });

    const fs::path objects = data / "Gui" / "objects";
    SavePaintedImage(objects / "dark_room_background.png", 1024, 768, DarkRoom);
    SavePaintedImage(objects / "dark_room_night.png", 1024, 768, Night);
    SavePaintedImage(objects / "rain.png", 1024, 768, RainLanding);
    SavePaintedImage(objects / "lamp.png", 40, 64, Lamp);
    SavePaintedImage(objects / "lamp_fire.png", 16, 16 * kFireFrames, Fire);
    SavePaintedImage(data / "Gui" / "lightings" / "lamp_glow.png", 240, 240,
                     [](int x, int y) { return Glow(x, y, 240, 1.0, 0.85, 0.6); });

    const fs::path sounds = data / "sound" / "game";
    WriteWave(sounds / "fairy_kill.wav", SweptTone(0.4, 1200.0, 2400.0, 0.2));
    WriteWave(sounds / "fairy_miss.wav", SweptTone(0.2, 900.0, 700.0, 0.08));
    WriteWave(sounds / "ghost_damage.wav", SweptTone(0.3, 300.0, 200.0, 0.12));
    WriteWave(sounds / "ghost_kill.wav", SweptTone(0.7, 400.0, 90.0, 0.3));
    WriteWave(sounds / "ghost_miss.wav", SweptTone(0.15, 500.0, 450.0, 0.06));
}
