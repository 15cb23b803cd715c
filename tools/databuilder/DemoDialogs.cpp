/*
 * Draws the dialogs' panels, slider parts and check boxes as opaque single-colour boxes with a
 * thin frame. Everything goes through DrawFlat, which throws std::runtime_error if an image cannot
 * be made or written; a checked box is the plain one with a mark added.
 */
#include "DemoDialogs.h"

#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibImage.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

// A box of one colour with a one-pixel frame of another; a `mark` colour,
// when not 0, fills the middle half (the tick of a checked box).
void DrawFlat(const std::filesystem::path& path, int width, int height, uint32_t fill, uint32_t frame,
              uint32_t mark = 0)
{
    Vorn::ImageLib::Image image;
    if (!image.Allocate(width, height))
        throw std::runtime_error("cannot make " + path.string());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            // Half of each dimension, centred: in a 32 x 32 check box this is pixels 8 to 23.
            const bool middle = x >= width / 4 && x < width * 3 / 4 && y >= height / 4 && y < height * 3 / 4;
            // The frame comes before the mark and the mark before the fill. A mark of 0 means
            // none, so fully transparent black cannot be used as a mark colour.
            image.mBits[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                edge ? frame : (mark != 0 && middle ? mark : fill);
        }
    }
    std::filesystem::create_directories(path.parent_path());
    if (!Vorn::ImageLib::SavePNG(path.string(), image))
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

void DrawDemoDialogs(const std::filesystem::path& folder)
{
    // Shared by the panels and check boxes; the thumb and track bring their own frame colours.
    const uint32_t frame = 0xFFD8A640;
    DrawFlat(folder / "question.png", 520, 350, 0xFF2E3A5C, frame);
    DrawFlat(folder / "new_player.png", 500, 300, 0xFF2E5C46, frame);
    DrawFlat(folder / "select_player.png", 500, 420, 0xFF4A2E5C, frame);
    DrawFlat(folder / "options.png", 560, 480, 0xFF5C452E, frame);
    DrawFlat(folder / "thumb.png", 24, 32, 0xFFE0C060, 0xFF604010);
    DrawFlat(folder / "track.png", 300, 12, 0xFF202020, 0xFF808080);

    // Paired with `fills` by index, so both lists must keep the same order and length.
    const char* const looks[] = {"normal", "active", "selected", "disabled"};
    const uint32_t fills[] = {0xFF404850, 0xFF586878, 0xFF303840, 0xFF606060};
    for (int look = 0; look < 4; ++look) {
        const std::string name = looks[look];
        DrawFlat(folder / ("check_" + name + ".png"), 32, 32, fills[look], frame);
        // Index 3 is the disabled look, whose mark is grey instead of green; reordering `looks`
        // means changing this test.
        DrawFlat(folder / ("checked_" + name + ".png"), 32, 32, fills[look], frame, look == 3 ? 0xFF909090 : 0xFF60E060);
    }
}
