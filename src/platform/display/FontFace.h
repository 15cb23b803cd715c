#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// One rendered character: an 8-bit coverage map (0 empty, 255 covered) of
// width x height bytes, row by row, placed `left` pixels right of the pen and
// with its top row `top` pixels above the baseline; `advance` moves the pen.
struct GlyphImage
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int advance = 0;
    std::vector<uint8_t> coverage;
};

// An installed font face looked up by family name and drawn at one pixel
// size, anti-aliased and hinted. Rendered glyphs are cached; a face is used
// by one thread at a time.
class FontFace
{
public:
    // The largest em size a face is opened at; larger requests fail, so that a
    // silly size cannot ask for glyph maps of gigabytes.
    static constexpr int kMaxPixelSize = 2048;

    // The installed face that best matches the family (windows-1251 text)
    // and styles: a family the machine lacks gives the machine's default
    // face. `pixel_size` is the em height in pixels. Null when no face can be
    // opened at all or the size is outside 1..kMaxPixelSize. Bold and italic
    // are synthesised when the matched face lacks them.
    static std::unique_ptr<FontFace> open(std::string_view family, int pixel_size, bool bold, bool italic);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The family name of the face actually opened (UTF-8).
    const std::string& family() const { return family_; }
    // Line metrics in whole pixels: ascent above and descent below the baseline.
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    // Top of the underline below the baseline, and its thickness (at least 1).
    int underline_offset() const { return underline_offset_; }
    int underline_thickness() const { return underline_thickness_; }

    // The advance of the character in whole pixels.
    int advance(char32_t ch);
    // The rendered character; the face's missing-glyph box for characters it
    // lacks. The reference stays valid as long as the face.
    const GlyphImage& glyph(char32_t ch);

private:
    struct Impl;
    explicit FontFace(std::unique_ptr<Impl> impl);
    void measure_lines();

    std::unique_ptr<Impl> impl_;
    std::string family_;
    int ascent_ = 0;
    int descent_ = 0;
    int underline_offset_ = 0;
    int underline_thickness_ = 1;
    std::unordered_map<unsigned, GlyphImage> glyphs_; // by glyph index
};

} // namespace platform
