/*
 * Renders a set of characters once, in the constructor, and packs their bitmaps into a sheet of
 * fixed width whose height follows from the packing. Write then makes a picture and a text
 * descriptor from that same glyph list, so the rectangles in the text match the pixels in the
 * picture. The descriptor's lists run in parallel: entry i of the characters, rectangles, offsets
 * and widths belongs to glyph i, so they must all walk the glyphs in the same order. Failures are
 * thrown as runtime_error.
 */
#include "ImageFontBuilder.h"

#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibImage.h"

#include "platform/system/CodePage.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// A glyph may be at most 508 pixels wide, which is this width less the padding on both sides.
constexpr int kSheetWidth = 512;
// Empty pixels around each glyph, so that a rescaled glyph does not pick up
// its neighbours.
constexpr int kPadding = 2;
// Entries per line of the descriptor's lists.
constexpr size_t kEntriesPerLine = 12;

// A character as a quoted descriptor token. The parser keeps a backslash
// only as an escape, and a quote only inside the other kind of quotes.
std::wstring Quoted(wchar_t c)
{
    if (c == L'"')
        return L"'\"'";
    // The literal spells four characters: a quote, two backslashes and a quote.
    if (c == L'\\')
        return L"\"\\\\\"";
    return std::wstring(L"\"") + c + L"\"";
}

std::wstring Number(int value)
{
    return std::to_wstring(value);
}

// "Define name (entry, entry, ...);" with the entries over several lines.
template <typename Entry>
std::wstring DefineList(const std::wstring& name, size_t count, Entry entry)
{
    std::wstring text = L"Define " + name + L" (";
    for (size_t i = 0; i < count; ++i) {
        // The separator goes before an entry, so the list ends without a comma; entries 12, 24 and
        // so on start a new line.
        if (i > 0)
            text += i % kEntriesPerLine == 0 ? L",\n    " : L", ";
        text += entry(i);
    }
    return text + L");\n";
}

} // namespace

ImageFontBuilder::ImageFontBuilder(const Face& face, const std::wstring& characters)
    : m_pixelSize(face.pixelSize)
{
    const std::unique_ptr<platform::FontFace> font =
        platform::FontFace::open(face.family, face.pixelSize, face.bold, false);
    if (!font)
        throw std::runtime_error("cannot open the font " + face.family + " at " + std::to_string(face.pixelSize) +
                                 " pixels");
    // The game's fonts look the same on every machine or the build stops.
    if (font->family() != face.family)
        throw std::runtime_error("the font " + face.family + " is not installed (the machine offers " +
                                 font->family() + ")");
    // Kept for the descriptor, which turns a glyph's height above the baseline into a distance
    // below the top of the line.
    m_ascent = font->ascent();
    // Each wchar_t is taken as a whole code point. The sheet position stays 0, 0 until Layout sets
    // it.
    for (wchar_t c : characters)
        m_glyphs.push_back({c, 0, 0, font->glyph(static_cast<char32_t>(c))});
    Layout();
}

// Fills the sheet row by row in character order.
void ImageFontBuilder::Layout()
{
    int x = kPadding;
    int y = kPadding;
    int rowHeight = 0;
    for (Glyph& glyph : m_glyphs) {
        const platform::GlyphImage& image = glyph.image;
        // Checked before the wrap below, since a fresh row would not make room for such a glyph
        // either.
        if (image.width + 2 * kPadding > kSheetWidth)
            throw std::runtime_error("a glyph of " + std::to_string(image.width) + " pixels is wider than the sheet");
        // With x at 480, a glyph 30 pixels wide ends at 512 with its padding and stays; one of 31
        // would reach 513 and opens a new row.
        if (x + image.width + kPadding > kSheetWidth) {
            x = kPadding;
            // The row just closed is as high as its tallest glyph, so the next one starts clear of
            // all of them.
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        glyph.x = x;
        glyph.y = y;
        x += image.width + kPadding;
        rowHeight = std::max(rowHeight, image.height);
    }
    // No wrap closes the last row, so its height is added here. Without glyphs the sheet is just 4
    // rows of padding.
    m_sheetHeight = y + rowHeight + kPadding;
}

// The picture is written first, so if that fails no descriptor is written for it.
void ImageFontBuilder::Write(const fs::path& folder, const std::string& name, bool shadow) const
{
    Vorn::ImageLib::Image sheet;
    if (!sheet.Allocate(kSheetWidth, m_sheetHeight))
        throw std::runtime_error("cannot make a glyph sheet of " + std::to_string(m_sheetHeight) + " rows");
    // Transparent pixels are white too, so that blending at a glyph's edge when it is scaled
    // changes the alpha but does not darken the colour.
    std::fill_n(sheet.mBits.get(), static_cast<size_t>(kSheetWidth) * static_cast<size_t>(m_sheetHeight),
                0x00FFFFFFu);
    for (const Glyph& glyph : m_glyphs) {
        const platform::GlyphImage& image = glyph.image;
        for (int row = 0; row < image.height; ++row) {
            for (int column = 0; column < image.width; ++column) {
                // Widened to 32 bits so that it can be shifted into the top byte: a coverage of
                // 128 becomes 0x80FFFFFF.
                const uint32_t coverage = image.coverage[static_cast<size_t>(row * image.width + column)];
                sheet.mBits[static_cast<size_t>((glyph.y + row) * kSheetWidth + glyph.x + column)] =
                    coverage << 24 | 0x00FFFFFFu;
            }
        }
    }
    fs::create_directories(folder);
    const fs::path sheetPath = folder / (name + ".png");
    if (!Vorn::ImageLib::SavePNG(sheetPath.string(), sheet))
        throw std::runtime_error("cannot write " + sheetPath.string() + ": " + Vorn::ImageLib::LastError());

    const std::u16string units = platform::wide_to_utf16(Descriptor(name + ".png", shadow));
    // This byte order mark announces little-endian units, so the loop puts the low byte first:
    // 0x0416 is written as 16 04.
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    const fs::path descriptorPath = folder / (name + ".txt");
    // Binary mode matters here: a carriage return inserted before a newline byte would push the
    // 16-bit units after it out of step.
    std::ofstream out(descriptorPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The flush brings out errors still hidden by buffering; a failed open or write shows here as
    // well.
    if (!out.flush())
        throw std::runtime_error("cannot write " + descriptorPath.string());
}

// The lists are defined before the layer commands that refer to them by name.
std::wstring ImageFontBuilder::Descriptor(const std::string& sheetName, bool shadow) const
{
    const size_t count = m_glyphs.size();
    const auto glyph = [this](size_t i) -> const Glyph& { return m_glyphs[i]; };
    std::wstring text = L"# Made by the demo-data builder. Glyphs are white in the sheet with their\n"
                        L"# coverage as alpha; each is placed by its offset from the pen on the baseline.\n";
    text += L"SetDefaultPointSize " + Number(m_pixelSize) + L";\n";
    text += DefineList(L"Chars", count, [&](size_t i) { return Quoted(glyph(i).character); });
    text += DefineList(L"Rects", count, [&](size_t i) {
        const Glyph& g = glyph(i);
        return L"(" + Number(g.x) + L" " + Number(g.y) + L" " + Number(g.image.width) + L" " +
               Number(g.image.height) + L")";
    });
    // With an ascent of 20, a glyph whose top is 15 above the baseline starts 5 pixels below the
    // top of the line.
    text += DefineList(L"Offsets", count, [&](size_t i) {
        const Glyph& g = glyph(i);
        return L"(" + Number(g.image.left) + L" " + Number(m_ascent - g.image.top) + L")";
    });
    text += DefineList(L"Widths", count, [&](size_t i) { return Number(glyph(i).image.advance); });
    text += L"CreateLayer Main;\n"
            L"LayerSetImage Main '" + platform::utf8_to_wide(sheetName) + L"';\n"
            L"LayerSetPointSize Main " + Number(m_pixelSize) + L";\n"
            L"LayerSetAscent Main " + Number(m_ascent) + L";\n"
            L"LayerSetCharOffsets Main Chars Offsets;\n"
            L"LayerSetImageMap Main Chars Rects;\n"
            L"LayerSetCharWidths Main Chars Widths;\n";
    if (shadow) {
        // This has to follow all of Main's settings, because the shadow layer is made from Main
        // and takes its glyphs from there.
        text += L"CreateLayerFrom Shadow Main;\n"
                L"LayerSetColorMult Shadow (0, 0, 0, 0.5);\n"
                L"LayerSetOffset Shadow (2, 2);\n"
                L"LayerSetBaseOrder Shadow -1;\n";
    }
    return text;
}

std::wstring ImageFontBuilder::CodePageCharacters()
{
    std::wstring characters;
    for (int code = 0x20; code <= 0xFF; ++code) {
        // Codes from 0x80 up may be negative as a char; the comparison below is between two chars,
        // so the sign does not matter.
        const char byte = static_cast<char>(code);
        const wchar_t c = platform::ansi_char_to_wide(byte);
        bool lossy = false;
        // Skips the controls and the one code the code page leaves unassigned.
        const bool assigned = platform::wide_char_to_ansi(c, &lossy) == byte && !lossy;
        // The ranges are tested on the wide character and not on the byte, because bytes 0x80 to
        // 0x9F hold mostly printable characters in this code page.
        if (assigned && c != 0x7F && !(c >= 0x80 && c < 0xA0))
            characters += c;
    }
    return characters;
}
