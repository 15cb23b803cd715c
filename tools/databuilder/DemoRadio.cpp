/*
 * Paints the radio game's three pictures pixel by pixel and saves them: the set, the glass over
 * its display and the code sheet. Layers are mixed from back to front, and Coverage turns box
 * distances, negative inside, into soft edges. Lettering places the instructions in screen
 * coordinates before the pixel loops start, so text too large for its box throws and that picture
 * is not saved.
 */
#include "DemoRadio.h"

#include "DemoPixels.h"
#include "TextCoverage.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace demo_pixels;

namespace {

// DrawSet paints the dark opening from these four numbers and DrawDisplay takes its image size
// from two of them, so the glass fits the opening. The header states the same place and size.
constexpr int kDisplayWidth = 500;
constexpr int kDisplayHeight = 240;
constexpr int kDisplayLeft = 262;
constexpr int kDisplayTop = 120;
// The code sheet's place on the screen, as the catalogue draws it.
constexpr int kSheetLeft = 40;
constexpr int kSheetTop = 60;

// Splits 0xRRGGBB into shares from 0 to 1: 0xF5E6B8 gives about 0.96, 0.90 and 0.72. Red is not
// masked, so the top byte must be zero.
Rgb Colour(std::uint32_t rgb)
{
    return {(rgb >> 16) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// Lines of words centred one under the other in a box of the screen; the
// build fails when one does not fit.
class Lettering
{
public:
    Lettering(const char* family, int pixel_size, bool bold, const std::vector<std::wstring>& lines, int left, int top,
              int right, int bottom)
    {
        int height = 0;
        for (const std::wstring& text : lines) {
            m_lines.emplace_back(family, pixel_size, bold, text);
            height += m_lines.back().Height();
        }
        int y = top + (bottom - top - height) / 2;
        for (const TextCoverage& line : m_lines) {
            if (line.Width() > right - left || y < top)
                throw std::runtime_error("the radio's instruction does not fit its box of " +
                                         std::to_string(right - left) + " x " + std::to_string(bottom - top));
            m_corners.push_back({left + (right - left - line.Width()) / 2, y});
            y += line.Height();
        }
    }

    // How much the letters cover the screen's pixel.
    double At(int x, int y) const
    {
        double covered = 0;
        // The strongest line wins instead of the sum, so the result does not grow where lines
        // overlap. Pixels far from a line are asked for too, with offsets that may be negative.
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            covered = std::max(covered, m_lines[i].At(x - m_corners[i].first, y - m_corners[i].second));
        return covered;
    }

private:
    // Holds one entry for each corner in m_corners, in the same order, because At pairs the two by
    // index.
    std::vector<TextCoverage> m_lines;
    std::vector<std::pair<int, int>> m_corners;
};

// The cabinet with the display's opening and, on the speaker cloth under
// it, a plate saying what to do while tuning (the code sheet covers it
// while the message is keyed).
void DrawSet(const fs::path& folder)
{
    auto image = NewImage(1024, 768);
    const Rgb cabinet{0.32, 0.20, 0.12};
    const Rgb cloth{0.62, 0.52, 0.36};
    const Rgb screen{0.04, 0.10, 0.06};
    const Rgb plate{0.16, 0.10, 0.06};
    const Rgb brass{0.78, 0.62, 0.30};
    const Rgb ink = Colour(kDemoRadioInk);
    // The inset of 16 and 8 pixels leaves 688 x 64 for the two lines and keeps them off the brass
    // rim.
    const Lettering words("DejaVu Sans", 18, true,
                          {L"Match your blue wave to the yellow signal as it drifts.",
                           L"Longer and Shorter change its length, Higher and Lower its height."},
                          kDemoRadioPlate.left + 16, kDemoRadioPlate.top + 8, kDemoRadioPlate.right - 16,
                          kDemoRadioPlate.bottom - 8);
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            // The speaker cloth's weave under the display.
            const double weave = 0.5 + 0.25 * (std::sin(px * 0.9) + std::sin(py * 0.9));
            // The weave runs from 0 to 1, so at most 40 percent of the cabinet's brown shows
            // through the cloth.
            Rgb colour = Mix(cabinet, Mix(cloth, cabinet, weave * 0.4),
                             Coverage(BoxDistance(px, py, 120, 400, 904, 620)));
            colour = Mix(colour, screen,
                         Coverage(BoxDistance(px, py, kDisplayLeft, kDisplayTop, kDisplayLeft + kDisplayWidth,
                                              kDisplayTop + kDisplayHeight)));
            const double on_plate = BoxDistance(px, py, kDemoRadioPlate.left, kDemoRadioPlate.top,
                                                kDemoRadioPlate.right, kDemoRadioPlate.bottom);
            // Brass fills the whole plate first; adding 3 to the distance then shrinks the dark
            // layer by 3 pixels a side, which leaves the brass as a rim. Swapping the two would
            // hide the plate's dark face.
            colour = Mix(colour, brass, Coverage(on_plate));
            colour = Mix(colour, plate, Coverage(on_plate + 3));
            colour = Mix(colour, ink, words.At(x, y));
            At(*image, x, y) = Argb(1.0, colour);
        }
    }
    Save(*image, folder / "background.jpg");
}

// A brass bezel round the display and faint grid lines on clear glass.
void DrawDisplay(const fs::path& folder)
{
    auto image = NewImage(kDisplayWidth, kDisplayHeight);
    const Rgb brass{0.78, 0.62, 0.30};
    const Rgb grid{0.30, 0.80, 0.40};
    for (int y = 0; y < kDisplayHeight; ++y) {
        for (int x = 0; x < kDisplayWidth; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            const double inner = BoxDistance(px, py, 10, 10, kDisplayWidth - 10, kDisplayHeight - 10);
            const bool grid_line = x % 50 == 0 || y % 40 == 0;
            // The distance is negated to cover what lies outside the inner box, which leaves a
            // frame 10 pixels wide.
            const double bezel = Coverage(-inner);
            // Brass takes precedence, so the grid lines at x = 0 and y = 0 never show. Elsewhere a
            // line has a quarter of full opacity and the rest is fully transparent, letting the
            // wave display show through.
            At(*image, x, y) = bezel > 0 ? Argb(bezel, brass) : Argb(grid_line ? 0.25 : 0.0, grid);
        }
    }
    Save(*image, folder / "display.png");
}

// Aged paper with a ruled margin; under the message, how it is keyed.
void DrawCodeSheet(const fs::path& folder)
{
    constexpr int kWidth = 944;
    constexpr int kHeight = 560;
    auto image = NewImage(kWidth, kHeight);
    const Rgb paper{0.93, 0.87, 0.72};
    const Rgb stain{0.82, 0.72, 0.52};
    const Rgb rule{0.70, 0.30, 0.25};
    const Rgb ink = Colour(kDemoRadioKeyingInk);
    const Lettering words("DejaVu Sans", 16, false,
                          {L"Key each letter with the Key button:", L"a short press is a dot, a long one a dash."},
                          kDemoRadioKeying.left, kDemoRadioKeying.top, kDemoRadioKeying.right,
                          kDemoRadioKeying.bottom);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            // The product of sines lies between -1 and 1, so the stain's share stays between 0 and
            // 0.6.
            Rgb colour = Mix(paper, stain, 0.3 + 0.3 * std::sin(px / 53.0) * std::sin(py / 37.0));
            colour = Mix(colour, rule, Coverage(std::abs(px - 440.0) - 1.0));
            // The lettering was laid out in screen coordinates, so the sheet's own place is added:
            // sheet pixel (440, 400) is (480, 460) on the screen, the top left corner of the
            // keying box.
            colour = Mix(colour, ink, words.At(x + kSheetLeft, y + kSheetTop));
            const double edge = BoxDistance(px, py, 4, 4, kWidth - 4, kHeight - 4);
            // The outer 4 pixels stay transparent, which is why the sheet is a PNG while the
            // opaque set can be a JPEG.
            At(*image, x, y) = Argb(Coverage(edge), colour);
        }
    }
    Save(*image, folder / "background_1.png");
}

} // namespace

void MakeDemoRadio(const fs::path& data)
{
    const fs::path folder = data / "Gui" / "MiniGames" / "radio";
    DrawSet(folder);
    DrawDisplay(folder);
    DrawCodeSheet(folder);
}
