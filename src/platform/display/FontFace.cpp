/*
 * Finds an installed font through fontconfig, opens it with FreeType and turns characters into
 * cached coverage maps. open() picks a file, sets the pixel size and measures the line metrics
 * once; glyph() then loads, styles and renders on first use, and advance() reads from the same
 * cache. Bold and italic are synthesised per glyph when the chosen face lacks them. One mutex
 * covers opening and closing faces, while the glyph cache has no lock of its own.
 */
#include "platform/display/FontFace.h"

#include "platform/system/CodePage.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace platform {

namespace {

// FreeType asks that faces of one library are created and destroyed under
// one lock; the library lives as long as the process.
std::mutex& library_mutex()
{
    static std::mutex mutex;
    return mutex;
}

// Also readies fontconfig, whose configuration is released at exit so that
// it is not left behind as leaked memory.
FT_Library library()
{
    // Runs once per process, so a failed start is remembered as null and not tried again.
    static FT_Library instance = [] {
        FT_Library created = nullptr;
        if (FcInit() != FcTrue || FT_Init_FreeType(&created) != 0)
            return static_cast<FT_Library>(nullptr);
        std::atexit(FcFini);
        return created;
    }();
    return instance;
}

// 26.6 fixed point to whole pixels, rounding up (metrics) or to nearest.
int ceil_pixels(FT_Pos value)
{
    // Adding 63 lifts any fraction to the next pixel: 65, just over one pixel, gives 128 >> 6 = 2,
    // while 64 stays 1.
    return static_cast<int>((value + 63) >> 6);
}

int round_pixels(FT_Pos value)
{
    // Adding 32, half a pixel, makes 95 round to 1 and 96 to 2.
    return static_cast<int>((value + 32) >> 6);
}

// What fontconfig chose for a request: the file, the face within it, and
// whether the styles must be synthesised.
struct FaceChoice
{
    std::string file;
    int index = 0;
    std::string family;
    bool embolden = false;
    bool oblique = false;
};

bool choose_face(std::string_view family, bool bold, bool italic, FaceChoice& choice)
{
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr)
        return false;
    const std::string utf8 = ansi_to_utf8(family);
    // An empty name adds no family, which leaves the choice to fontconfig's defaults.
    if (!utf8.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must come before FcFontMatch: they apply the configured aliases and fill
    // in the properties the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr)
        return false;
    // These strings belong to `match`, so they are copied into `choice` before the pattern is
    // destroyed.
    FcChar8* file = nullptr;
    FcChar8* name = nullptr;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    const bool found = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr;
    if (found)
    {
        choice.file = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &choice.index);
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name != nullptr)
            choice.family = reinterpret_cast<const char*>(name);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        // A demibold face already counts as bold, and a slanted one as italic, so neither is
        // styled a second time.
        choice.embolden = bold && weight < FC_WEIGHT_DEMIBOLD;
        choice.oblique = italic && slant == FC_SLANT_ROMAN;
    }
    FcPatternDestroy(match);
    return found;
}

// Copies a rendered 8-bit or 1-bit bitmap into the glyph's coverage map.
void copy_bitmap(const FT_Bitmap& bitmap, GlyphImage& glyph)
{
    const bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
    // Other pixel modes leave the glyph without coverage, but the advance set by the caller
    // remains.
    if (!gray && bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
        return;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.assign(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height), 0);
    const int pitch = std::abs(bitmap.pitch);
    for (int y = 0; y < glyph.height; ++y)
    {
        // A negative pitch stores the rows bottom up.
        const int source_row = bitmap.pitch >= 0 ? y : glyph.height - 1 - y;
        const unsigned char* row = bitmap.buffer + static_cast<size_t>(source_row) * static_cast<size_t>(pitch);
        uint8_t* out = glyph.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(glyph.width);
        // One-bit rows keep the leftmost pixel in the highest bit: x = 10 reads byte 1, bit 5, and
        // a set bit becomes 255.
        for (int x = 0; x < glyph.width; ++x)
            out[x] = gray ? row[x] : ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255;
    }
}

} // namespace

struct FontFace::Impl
{
    FT_Face face = nullptr;
    bool embolden = false;
    bool oblique = false;

    // Takes the library lock itself, and std::mutex cannot be taken twice by one thread, so an
    // Impl must not be destroyed by code already holding it.
    ~Impl()
    {
        if (face != nullptr)
        {
            std::lock_guard<std::mutex> lock(library_mutex());
            FT_Done_Face(face);
        }
    }
};

std::unique_ptr<FontFace> FontFace::open(std::string_view family, int pixel_size, bool bold, bool italic)
{
    if (pixel_size < 1 || pixel_size > kMaxPixelSize)
        return nullptr;
    std::lock_guard<std::mutex> lock(library_mutex());
    FaceChoice choice;
    if (library() == nullptr || !choose_face(family, bold, italic, choice))
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library(), choice.file.c_str(), choice.index, &face) != 0)
        return nullptr;
    // A face with fixed bitmap sizes can refuse the size. It is closed directly here, as no Impl
    // owns it yet and the lock is already held.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size)) != 0)
    {
        FT_Done_Face(face);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->face = face;
    impl->embolden = choice.embolden;
    impl->oblique = choice.oblique;
    std::unique_ptr<FontFace> result(new FontFace(std::move(impl)));
    result->family_ = choice.family;
    result->measure_lines();
    return result;
}

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

FontFace::~FontFace() = default;

void FontFace::measure_lines()
{
    FT_Face face = impl_->face;
    const FT_Size_Metrics& size = face->size->metrics;
    // The Windows metrics of the OS/2 table bound every glyph of the face,
    // which keeps tall accents inside the line; other faces give their own.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // Version 0xFFFF is FreeType's mark for a face without a usable OS/2 table.
    if (FT_IS_SCALABLE(face) && os2 != nullptr && os2->version != 0xFFFF &&
        os2->usWinAscent + os2->usWinDescent > 0)
    {
        // FT_MulFix scales font units to 26.6 pixels. With 2048 units per em at 16 pixels, an
        // ascent of 1854 becomes 927, about 14.5 pixels, and rounds up to 15.
        ascent_ = ceil_pixels(FT_MulFix(os2->usWinAscent, size.y_scale));
        descent_ = ceil_pixels(FT_MulFix(os2->usWinDescent, size.y_scale));
    }
    else
    {
        ascent_ = ceil_pixels(size.ascender);
        // FreeType gives the descender as negative below the baseline; the sign is turned to get a
        // positive depth.
        descent_ = ceil_pixels(-size.descender);
    }
    if (FT_IS_SCALABLE(face))
    {
        underline_thickness_ = std::max(1, round_pixels(FT_MulFix(face->underline_thickness, size.y_scale)));
        // The font gives the middle of the stroke, with negative values below the baseline. A
        // centre of 3 and a thickness of 2 put the top at 2; the minimum of 1 keeps the line off
        // the baseline.
        const int centre = round_pixels(FT_MulFix(-face->underline_position, size.y_scale));
        underline_offset_ = std::max(1, centre - underline_thickness_ / 2);
    }
    else
    {
        underline_thickness_ = 1;
        underline_offset_ = std::max(1, descent_ / 2);
    }
}

int FontFace::advance(char32_t ch)
{
    // Measuring renders and caches the whole glyph, so drawing it afterwards costs only a lookup.
    return glyph(ch).advance;
}

const GlyphImage& FontFace::glyph(char32_t ch)
{
    // Cached by glyph, not by character: the cache cannot outgrow the face.
    FT_Face face = impl_->face;
    // Characters the face lacks all map to index 0 and share one cached missing-glyph box.
    const FT_UInt index = FT_Get_Char_Index(face, ch);
    const auto found = glyphs_.find(index);
    if (found != glyphs_.end())
        return found->second;
    // The entry is made before loading, so a glyph that fails stays cached as it is and is not
    // retried. References to unordered_map elements survive rehashing, which keeps earlier results
    // valid as the cache grows.
    GlyphImage& glyph = glyphs_[index];
    // Embedded bitmaps are skipped in scalable faces, so that the styling below has an outline to
    // work on.
    const FT_Int32 flags = FT_LOAD_DEFAULT | (FT_IS_SCALABLE(face) ? FT_LOAD_NO_BITMAP : 0);
    if (FT_Load_Glyph(face, index, flags) != 0)
        return glyph;
    FT_GlyphSlot slot = face->glyph;
    // Styling comes before the advance is read, because emboldening widens it, and before
    // rendering, because it reshapes the outline.
    if (impl_->oblique)
        FT_GlyphSlot_Oblique(slot);
    if (impl_->embolden)
        FT_GlyphSlot_Embolden(slot);
    glyph.advance = round_pixels(slot->advance.x);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    // The slot is reused by the next load, so its bitmap has to be copied out now.
    copy_bitmap(slot->bitmap, glyph);
    return glyph;
}

} // namespace platform
