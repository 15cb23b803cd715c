#include "DemoPipe.h"

#include "DemoPixels.h"
#include "PcmSound.h"
#include "WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fs = std::filesystem;
using namespace demo_pixels;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kCel = 64;
constexpr int kLifted = 72;
constexpr int kFrames = 8;
constexpr double kHalfBore = 9.0;

enum class Piece
{
    tap,
    straight,
    corner
};

// Signed distance to the pipe of a piece facing its catalogue sides, in
// cell pixels from the cell's centre (y down): a tap is a valve with one arm
// up, a straight runs up and down, a corner joins up and right.
double PipeDistance(Piece piece, double x, double y)
{
    const double up = std::max(std::abs(x) - kHalfBore, y - kHalfBore);
    switch (piece) {
    case Piece::tap:
        return std::min(std::max(std::abs(x) - kHalfBore, y), std::hypot(x, y) - 16.0);
    case Piece::straight:
        return std::abs(x) - kHalfBore;
    case Piece::corner:
        return std::min(up, std::max(std::abs(y) - kHalfBore, -x - kHalfBore));
    }
    return 1.0;
}

// Signed distance to the rounded tile under the pipe.
double TileDistance(double x, double y)
{
    const double qx = std::max(std::abs(x) - (kCel / 2.0 - 2.0 - 6.0), 0.0);
    const double qy = std::max(std::abs(y) - (kCel / 2.0 - 2.0 - 6.0), 0.0);
    return std::hypot(qx, qy) - 6.0;
}

// One look of a piece: the tile and the pipe, or the water alone.
uint32_t PiecePixel(Piece piece, double x, double y, bool water)
{
    const double pipe = PipeDistance(piece, x, y);
    if (water)
        return Argb(Coverage(pipe + 3.0), Mix({0.25, 0.6, 1.0}, {0.85, 0.95, 1.0}, Coverage(pipe + 6.0)));
    const Rgb stone = Mix({0.36, 0.34, 0.32}, {0.50, 0.47, 0.42}, 0.5 + (x - y) / (2.0 * kCel));
    const Rgb copper = Mix({0.55, 0.30, 0.12}, {0.90, 0.58, 0.30}, Coverage(pipe + 4.0));
    return Argb(Coverage(TileDistance(x, y)), Mix(stone, copper, Coverage(pipe)));
}

// A cel of `size` pixels showing the piece turned clockwise by `angle`
// radians, scaled so that a cell fills `size`.
void PaintPiece(Vorn::ImageLib::Image& image, int top, int size, Piece piece, double angle, bool water)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double scale = double(kCel) / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double px = (x + 0.5 - size / 2.0) * scale;
            const double py = (y + 0.5 - size / 2.0) * scale;
            At(image, x, top + y) = PiecePixel(piece, px * c + py * s, -px * s + py * c, water);
        }
    }
}

void DrawPiece(const fs::path& folder, const std::string& name, Piece piece)
{
    for (int sheet = 0; sheet < 4; ++sheet) {
        auto image = NewImage(kCel, kCel * kFrames);
        for (int frame = 0; frame < kFrames; ++frame) {
            const double turns = sheet + double(frame) / (kFrames - 1);
            PaintPiece(*image, frame * kCel, kCel, piece, turns * kPi / 2.0, false);
        }
        Save(*image, folder / (name + "_" + std::to_string(sheet) + ".png"));
    }
    auto down = NewImage(kCel, kCel);
    PaintPiece(*down, 0, kCel, piece, 0.0, false);
    Save(*down, folder / (name + "_down.png"));
    auto up = NewImage(kLifted, kLifted);
    PaintPiece(*up, 0, kLifted, piece, 0.0, false);
    Save(*up, folder / (name + "_up.png"));
    auto lit = NewImage(kCel, kCel);
    PaintPiece(*lit, 0, kCel, piece, 0.0, true);
    Save(*lit, folder / (name + "_activation.png"));
}

// A ratchet: three short clicks falling in pitch, 150 ms.
PcmSound Ratchet()
{
    PcmSound sound;
    const int frames = sound.rate * 15 / 100;
    sound.samples.resize(std::size_t(frames));
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / sound.rate;
        const double since_click = std::fmod(t, 0.05);
        const double pitch = 1400.0 - 300.0 * std::floor(t / 0.05);
        sound.samples[std::size_t(i)] = float(0.6 * std::exp(-since_click * 120.0) * std::sin(2.0 * kPi * pitch * t));
    }
    return sound;
}

} // namespace

void MakeDemoPipe(const fs::path& data)
{
    const fs::path folder = data / "Gui" / "MiniGames" / "pipe";
    DrawPiece(folder, "tap", Piece::tap);
    DrawPiece(folder, "straight", Piece::straight);
    DrawPiece(folder, "corner", Piece::corner);
    WriteWave(data / "sound" / "game" / "pipe" / "rotation.wav", Ratchet());
}
