/*
 * Paints flat PNGs, some with one rectangle in a second colour, builds two fonts from one
 * character set and synthesises short beeps, all below the folder it is given. Save does the image
 * work and Beep the sound, while the functions that call them supply sizes, colours and paths. The
 * steps share no state, and an image that cannot be made or written throws, leaving the files
 * written before it in place.
 */
#include "DemoMenus.h"

#include "ImageFontBuilder.h"
#include "PcmSound.h"
#include "WaveWriter.h"

#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibImage.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr double kTwoPi = 6.28318530717958647692;

// A second colour over the rectangle (x, y, width, height) of the image.
struct Inset
{
    int x, y, width, height;
    uint32_t rgb;
};

// An opaque image of one colour, optionally with an inset of another.
void Save(const fs::path& path, int width, int height, uint32_t rgb, const Inset* inset = nullptr)
{
    Vorn::ImageLib::Image image;
    if (!image.Allocate(width, height))
        throw std::runtime_error("cannot make " + path.string());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside = inset && x >= inset->x && x < inset->x + inset->width && y >= inset->y &&
                                y < inset->y + inset->height;
            // Pixels lie row by row, and the top byte is forced to full alpha, so callers pass
            // colours as plain 0xRRGGBB.
            image.mBits[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                0xFF000000u | (inside ? inset->rgb : rgb);
        }
    }
    // Makes the missing folders first, so that no caller has to prepare them; folders that already
    // exist are no error.
    fs::create_directories(path.parent_path());
    if (!Vorn::ImageLib::SavePNG(path.string(), image))
        throw std::runtime_error("cannot write " + path.string());
}

// A short sine beep that dies away: `hz` for `seconds`.
PcmSound Beep(double hz, double seconds, double decay)
{
    PcmSound sound;
    sound.samples.resize(static_cast<size_t>(sound.rate * seconds));
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double t = static_cast<double>(i) / sound.rate;
        // The loudness falls by a factor of e every `decay` seconds: 0.06 s with a decay of 0.02
        // ends at 0.5 * e^-3, about 0.025, so the tone stops without a loud click.
        sound.samples[i] = static_cast<float>(0.5 * std::sin(kTwoPi * hz * t) * std::exp(-t / decay));
    }
    return sound;
}

void DrawLoading(const fs::path& folder)
{
    Save(folder / "animation0.png", 1024, 768, 0x14143C);
    Save(folder / "animation1.png", 600, 30, 0xDC8C1E);
    // Centred in the 64 x 64 sign: 24 + 16 + 24 across and 16 + 32 + 16 down.
    const Inset sand{24, 16, 16, 32, 0xF0DC78};
    Save(folder / "progress.png", 64, 64, 0x5A5A78, &sand);
}

void DrawMenu(const fs::path& gui)
{
    // Centred in the 1024 x 120 title: 212 pixels stay free on either side, 50 above and below.
    const Inset stripe{212, 50, 600, 20, 0xE6C85A};
    Save(gui / "Backgrounds" / "menu-title.png", 1024, 120, 0x1E5A6E, &stripe);
    Save(gui / "Backgrounds" / "menu.png", 1024, 768, 0x231932);
    Save(gui / "Buttons" / "main-menu-bracket-left.png", 20, 60, 0xF0D23C);
    Save(gui / "Buttons" / "main-menu-bracket-right.png", 20, 60, 0x3CD2F0);
    Save(gui / "Buttons" / "menu_normal.png", 220, 44, 0x3246AA);
    Save(gui / "Buttons" / "menu_active.png", 220, 44, 0xE68228);
    Save(gui / "Buttons" / "menu_selected.png", 220, 44, 0xB42828);
    Save(gui / "Buttons" / "menu_disabled.png", 220, 44, 0x646464);
    Save(gui / "Menu" / "publisher.png", 120, 90, 0xC83CA0);
    Save(gui / "Menu" / "developer.png", 120, 90, 0x3CB45A);
}

} // namespace

void MakeDemoMenus(const fs::path& data)
{
    DrawLoading(data / "Gui" / "Screens" / "Loading");
    DrawMenu(data / "Gui");

    const std::wstring characters = ImageFontBuilder::CodePageCharacters();
    ImageFontBuilder({"DejaVu Sans", 18, false}, characters).Write(data / "fonts", "loading18", false);
    ImageFontBuilder({"DejaVu Sans", 18, true}, characters).Write(data / "fonts", "loading18b", false);

    const fs::path sounds = data / "sounds" / "menu";
    WriteWave(sounds / "button_activated.wav", Beep(880.0, 0.06, 0.02));
    WriteWave(sounds / "button_deactivated.wav", Beep(660.0, 0.05, 0.015));
    WriteWave(sounds / "button_selected.wav", Beep(1320.0, 0.05, 0.01));
    WriteWave(sounds / "button_deselected.wav", Beep(990.0, 0.05, 0.01));
    WriteWave(sounds / "measure.wav", Beep(440.0, 0.4, 0.15));
}
