/*
 * Paints flat-coloured pictures for the quest, scenario, comic and result screens. Colours are
 * passed as 0xRRGGBB and get their alpha from Opaque at the end. Most painters test their shapes
 * from front to back and return at the first hit, so the order of the tests decides what covers
 * what. TitledPanel is the exception that blends, mixing its title into the fill. MakeDemoQuests
 * holds the sizes and colours, and its steps do not depend on each other.
 */
#include "DemoQuests.h"

#include "PaintedImage.h"
#include "TextCoverage.h"

#include <cstdint>
#include <string>

namespace fs = std::filesystem;

namespace {

uint32_t Opaque(uint32_t rgb)
{
    // Without these bits the alpha would be 0 and the pixel fully transparent.
    return 0xFF000000u | rgb;
}

bool InFrame(int x, int y, int width, int height, int frame)
{
    // The frame is counted inwards from each side: 4 on a height of 40 covers rows 0 to 3 and 36
    // to 39.
    return x < frame || y < frame || x >= width - frame || y >= height - frame;
}

// A flat panel with a frame of another colour.
void Panel(const fs::path& path, int width, int height, uint32_t fill, uint32_t frame)
{
    SavePaintedImage(path, width, height,
                     [&](int x, int y) { return Opaque(InFrame(x, y, width, height, 4) ? frame : fill); });
}

// A head and shoulders over a backdrop, each talker in colours of their own.
void Portrait(const fs::path& path, uint32_t backdrop, uint32_t coat, uint32_t face)
{
    SavePaintedImage(path, 160, 200, [&](int x, int y) {
        // The head is a disc around (80, 70), compared by squares so that whole numbers suffice.
        const int hx = x - 80, hy = y - 70;
        if (hx * hx + hy * hy <= 38 * 38)
            return Opaque(face);
        // The shoulders are the top of a disc of radius 78 centred just below the last row. They
        // are tested before the frame, so the coat covers most of the bottom frame line.
        const int sx = x - 80, sy = y - 200;
        if (sx * sx + sy * sy <= 78 * 78)
            return Opaque(coat);
        return Opaque(InFrame(x, y, 160, 200, 3) ? 0x281E14 : backdrop);
    });
}

// The same with a title centred near its top, in the frame's colour: the
// screen draws only its table and buttons over it.
void TitledPanel(const fs::path& path, int width, int height, uint32_t fill, uint32_t frame, const wchar_t* title)
{
    const TextCoverage words("DejaVu Serif", 28, true, title);
    // Centres the title by its measured width; one wider than the panel would give a negative left
    // and be cut at both sides.
    const int left = (width - words.Width()) / 2;
    constexpr int kTop = 18;
    SavePaintedImage(path, width, height, [&](int x, int y) {
        if (InFrame(x, y, width, height, 4))
            return Opaque(frame);
        // This is asked for the whole inside of the panel, so At also gets positions outside the
        // words, negative ones left of and above them.
        const double ink = words.At(x - left, y - kTop);
        const auto channel = [ink](uint32_t from, uint32_t to, int shift) {
            const double a = from >> shift & 0xFF, b = to >> shift & 0xFF;
            // Adding 0.5 rounds to the nearest step before the channel is shifted back to its
            // place: from 30 to 200 with ink 0.25 gives 72.5, stored as 73.
            return uint32_t(a + (b - a) * ink + 0.5) << shift;
        };
        return Opaque(channel(fill, frame, 16) | channel(fill, frame, 8) | channel(fill, frame, 0));
    });
}

// An arrow pointing right (or left) on a square of the look's colour.
void Arrow(const fs::path& path, bool right, uint32_t back, uint32_t arrow)
{
    SavePaintedImage(path, 40, 40, [&](int x, int y) {
        // along counts from the arrow's base to its tip, and off counts from 1 on both sides of
        // the line between rows 19 and 20. At along = 0 all 40 rows are filled, at along = 19 only
        // rows 19 and 20.
        const int along = right ? x - 10 : 29 - x;
        const int off = y < 20 ? 20 - y : y - 19;
        return Opaque(along >= 0 && along < 20 && off <= 20 - along ? arrow : back);
    });
}

// A pale room with a dark beam and a window, the lower part left pale for the text.
void Scene(const fs::path& path, uint32_t wall, uint32_t beam, uint32_t window)
{
    SavePaintedImage(path, 1024, 768, [&](int x, int y) {
        if (y >= 590)
            return Opaque(0xF0EBDC);
        if (y >= 80 && y < 110)
            return Opaque(beam);
        // The window spans columns 400 to 623, which centres it on the 1024-pixel width.
        if (x >= 400 && x < 624 && y >= 180 && y < 420)
            return Opaque(window);
        return Opaque(wall);
    });
}

// A comic picture: a framed field with a disc in a second colour.
void Picture(const fs::path& path, int width, int height, uint32_t field, uint32_t disc)
{
    SavePaintedImage(path, width, height, [&](int x, int y) {
        if (InFrame(x, y, width, height, 6))
            return Opaque(0xFAFAF0);
        // The disc sits a third of the way across and scales with the height: 400 x 300 gives
        // centre (133, 150) and radius 75.
        const int dx = x - width / 3, dy = y - height / 2, r = height / 4;
        return Opaque(dx * dx + dy * dy <= r * r ? disc : field);
    });
}

} // namespace

void MakeDemoQuests(const fs::path& data)
{
    const fs::path quests = data / "Gui" / "Quests";
    Portrait(quests / "butler.png", 0x5A6E8C, 0x1E1E28, 0xE6C8A0);
    Portrait(quests / "heir.png", 0x8C6E5A, 0x3C7846, 0xF0D2B4);
    Portrait(quests / "gardener.png", 0x6E8C5A, 0x785A28, 0xD2AA82);
    Panel(quests / "panel.png", 800, 330, 0x3C2D23, 0xC8A064);
    // One row per button look; its name becomes the end of three file names, and its arrow colour
    // also frames the answer panel.
    const struct
    {
        const char* name;
        uint32_t back, arrow;
    } looks[] = {{"normal", 0x46372A, 0xE6C882},
                 {"active", 0x5A4634, 0xFFF0B4},
                 {"selected", 0x2D2319, 0xC8A064},
                 {"disabled", 0x3C3632, 0x78706A}};
    for (const auto& look : looks) {
        // The name is made a std::string first because a literal and a char pointer cannot be
        // added.
        Arrow(quests / ("next_" + std::string(look.name) + ".png"), true, look.back, look.arrow);
        Arrow(quests / ("prev_" + std::string(look.name) + ".png"), false, look.back, look.arrow);
        Panel(quests / ("answer_" + std::string(look.name) + ".png"), 440, 40, look.back, look.arrow);
    }

    Scene(data / "Gui" / "Scenario" / "attic.png", 0xC8B496, 0x5A4632, 0x8CB4DC);
    Scene(data / "Gui" / "Scenario" / "cellar.png", 0x9C968C, 0x3C3C3C, 0x645A50);

    const fs::path comics = data / "Gui" / "Comics";
    Picture(comics / "start" / "image0.png", 400, 300, 0x2850A0, 0xF0C83C);
    Picture(comics / "start" / "image1.png", 400, 300, 0xA03C28, 0x3CC8F0);
    Picture(comics / "start" / "image2.png", 600, 200, 0x287846, 0xF0F0F0);
    Picture(comics / "intro" / "image0.png", 400, 300, 0x6E3C8C, 0xF0A03C);
    Picture(comics / "intro" / "image1.png", 400, 300, 0x8C7828, 0x3C64F0);
    Picture(comics / "outro" / "image0.png", 400, 300, 0x3C5A32, 0xF0DC8C);
    Picture(comics / "outro" / "image1.png", 400, 300, 0x1E2846, 0xDCB4F0);

    const fs::path results = data / "Gui" / "Results";
    TitledPanel(results / "best_results.png", 600, 600, 0x1E283C, 0xC8B478, L"Best results");
    TitledPanel(results / "level_records.png", 400, 500, 0x283C1E, 0xC8B478, L"Records");
}
