#pragma once

#include "platform/display/FontFace.h"

#include <filesystem>
#include <string>
#include <vector>

// Renders characters of an installed face into an image font of one layer
// (or two, with a drop shadow): a sheet holding every glyph in white with
// its coverage as alpha, so that the drawing colour tints it, and the font
// descriptor that places the glyphs. The descriptor is UTF-16 with a byte
// order mark, so that characters beyond Latin-1 can be named in it.
class ImageFontBuilder
{
public:
    struct Face
    {
        std::string family;
        int pixelSize = 0;
        bool bold = false;
    };

    // Renders the characters. Throws when the face cannot be opened or the
    // machine matched another family to it.
    ImageFontBuilder(const Face& face, const std::wstring& characters);

    // Writes name + ".png" (the sheet) and name + ".txt" (the descriptor)
    // into the folder. With `shadow`, a second layer draws every glyph again,
    // dark and half transparent, two pixels down and right, under the first.
    void Write(const std::filesystem::path& folder, const std::string& name, bool shadow) const;

    // The printable characters of windows-1251, the game's code page: ASCII,
    // the Cyrillic letters and the code page's punctuation and signs.
    static std::wstring CodePageCharacters();

private:
    struct Glyph
    {
        wchar_t character;
        int x, y;                // in the sheet
        platform::GlyphImage image;
    };

    void Layout();
    std::wstring Descriptor(const std::string& sheetName, bool shadow) const;

    int m_pixelSize;
    int m_ascent = 0;
    std::vector<Glyph> m_glyphs;
    int m_sheetHeight = 0;
};
