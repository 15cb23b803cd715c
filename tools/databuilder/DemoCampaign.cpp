/*
 * Produces the campaign map's pictures, its button sounds and a playlist. The pictures are
 * computed per pixel, the sounds are synthesised in memory and encoded as Ogg files, and the
 * playlist is plain text. The music files that the playlist names are not created here; the caller
 * supplies their path prefix.
 */
#include "DemoCampaign.h"

#include "OggWriter.h"
#include "PaintedImage.h"
#include "PcmSound.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr double kTwoPi = 6.28318530717958647692;
constexpr int kButtonSide = 120;

void SaveFlat(const fs::path& path, int width, int height, uint32_t rgb)
{
    // Callers pass a plain 0xRRGGBB value, and the opaque alpha is added here. A colour that
    // already had alpha bits could not be made transparent this way.
    SavePaintedImage(path, width, height, [rgb](int, int) { return 0xFF000000u | rgb; });
}

// A chapter's map: a sky of one colour over ground of another, the horizon at y = 300.
void DrawBackground(const fs::path& path, uint32_t sky, uint32_t ground)
{
    SavePaintedImage(path, 1024, 768, [&](int, int y) { return 0xFF000000u | (y < 300 ? sky : ground); });
}

// Opaque below a gentle hill line, transparent above it.
void DrawFirstPlane(const fs::path& path)
{
    SavePaintedImage(path, 1024, 140, [](int x, int y) {
        // The line swings between rows 30 and 70 of 140, with rows counted downwards: at x = 128
        // the ground starts at row 70, at x = 384 at row 30. Two whole waves fit into the width of
        // 1024.
        const double hill = 50.0 + 20.0 * std::sin(kTwoPi * x / 512.0);
        return y >= hill ? 0xFF3C2814u : 0x00000000u;
    });
}

// A disc of the level's colour; the active look adds a light ring.
void DrawLevelButton(const fs::path& folder, const std::string& name, uint32_t rgb)
{
    // Returns the pixel function for one look. The inner lambda copies rgb and ring, because it is
    // used after the call that made it has returned and its parameter is gone.
    const auto disc = [rgb](bool ring) {
        return [rgb, ring](int x, int y) {
            const double r = std::hypot(x + 0.5 - kButtonSide / 2.0, y + 0.5 - kButtonSide / 2.0);
            // The disc has a radius of 58, two pixels short of the picture's edge. In the active
            // look the ring takes the outer ten, from 48 to 58, and the level's colour stays
            // inside it.
            if (r > kButtonSide / 2.0 - 2.0)
                return 0x00000000u;
            return 0xFF000000u | (ring && r > kButtonSide / 2.0 - 12.0 ? 0xFFF5C8u : rgb);
        };
    };
    SavePaintedImage(folder / (name + "-normal.png"), kButtonSide, kButtonSide, disc(false));
    SavePaintedImage(folder / (name + "-normal-active.png"), kButtonSide, kButtonSide, disc(true));
}

// Two short notes, the second a fifth above the first.
PcmSound Chirp(double hz, double seconds)
{
    PcmSound sound;
    // The length is rounded down to whole samples at the sound's default rate.
    sound.samples.resize(static_cast<size_t>(sound.rate * seconds));
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double t = static_cast<double>(i) / sound.rate;
        // The pitch changes halfway: Chirp(660.0, 0.12) plays 660 Hz for 0.06 seconds and then 990
        // Hz.
        const double f = t < seconds / 2 ? hz : hz * 1.5;
        // The loudness decays over both notes together, from 0.4 to about 0.054 at the end, where
        // the exponent reaches -2. Samples therefore stay well within -1 to 1.
        sound.samples[i] = static_cast<float>(0.4 * std::sin(kTwoPi * f * t) * std::exp(-t / (seconds / 2)));
    }
    return sound;
}

} // namespace

void MakeDemoCampaign(const fs::path& data, const std::string& musicPath)
{
    const fs::path gui = data / "Gui";
    DrawBackground(gui / "Backgrounds" / "manor.jpg", 0x28466E, 0x2D5A2D);
    DrawBackground(gui / "Backgrounds" / "grounds.jpg", 0x6E4628, 0x465A1E);
    DrawFirstPlane(gui / "Backgrounds" / "campaign-first-plane.png");
    SaveFlat(gui / "Buttons" / "campaign-bracket-left.png", 20, 60, 0xF0A03C);
    SaveFlat(gui / "Buttons" / "campaign-bracket-right.png", 20, 60, 0x3CA0F0);

    // Each name becomes the start of two file names, as in "intro-normal.png" and
    // "intro-normal-active.png".
    const struct
    {
        const char* name;
        uint32_t rgb;
    } levels[] = {{"intro", 0xC83232}, {"hall", 0xDCB428}, {"study", 0x8C3CC8},
                  {"attic", 0x32B4C8}, {"cellar", 0x969696}, {"dark_room", 0x3C3C64},
                  {"workshop", 0x5A8C3C}};
    for (const auto& level : levels)
        DrawLevelButton(gui / "Buttons" / "Levels", level.name, level.rgb);

    const fs::path sounds = data / "Gui" / "sound";
    // Of each pair, the sound for switching on is higher than the one for switching off: 660
    // against 440 Hz, and 880 against 550 Hz.
    WriteOgg(sounds / "level_button_activated.ogg", Chirp(660.0, 0.12), 0.2f);
    WriteOgg(sounds / "level_button_deactivated.ogg", Chirp(440.0, 0.1), 0.2f);
    WriteOgg(sounds / "level_button_selected.ogg", Chirp(880.0, 0.1), 0.2f);
    WriteOgg(sounds / "level_button_deselected.ogg", Chirp(550.0, 0.1), 0.2f);

    const fs::path playlist = data / "music" / "campaign.txt";
    // An ofstream creates the file but not its folders, so they have to exist before it is opened.
    fs::create_directories(playlist.parent_path());
    // Binary mode keeps each line end a single byte on Windows too, and trunc replaces an earlier
    // playlist.
    std::ofstream out(playlist, std::ios::binary | std::ios::trunc);
    out << musicPath << "/lanterns.mod\n" << musicPath << "/dusk.ogg\n";
    // Writing to a stream that did not open fails quietly, so this check after the output also
    // reports a failed open.
    if (!out)
        throw std::runtime_error("cannot write " + playlist.string());
}
