#pragma once

#include <string>

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr::lumora {
class Skin;
}

namespace vantr::game::gui {

// A soft round brush: full alpha in its core, fading to nothing over a rim
// of `smooth_len` pixels inside the radius. Every brush of the game (the
// menu's painting board, the level's brush effects, the editors' previews)
// is described by these three numbers.
struct BrushParams
{
    float size = 0.0f;         // diameter in pixels
    float alpha_max = 255.0f;  // alpha of the core, 0..255
    float smooth_len = 0.0f;   // width of the soft rim

    // The alpha at a distance from the centre.
    float alpha_at(float distance) const;
    // Size and rim grow by the factor; the alpha stays.
    void scale(float factor);

    // One version byte (2), then the three floats; versions 0 and 1 lack
    // the later fields, which take their defaults.
    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

    // False, leaving the record as it was, when the path has no "size".
    bool read_from_skin(lumora::Skin& skin, const std::string& path);
    // The same from the common skin.
    bool read_from_skin(const std::string& path);
    // From an XML attribute file: key path + "/@size" and so on. False when
    // the file does not load or has no size.
    bool read_from_attribute_file(const std::string& file_name, const std::string& key_path);
};

} // namespace vantr::game::gui
