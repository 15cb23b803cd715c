#pragma once

#include "framework/graphics/Color.h"
#include "vantr/Dimensions2.h"
#include "vantr/Point2.h"

#include <string>

namespace vantr::lumora {

class TextSpot;
class XmlAttributesReader;

// A fixed text field of a settings file: its font, colour, position and
// size, read from the attributes "font_id", "color" ("r;g;b"), "position"
// ("x;y") and "dimensions" ("width;height") of one element.
struct TextFieldSettings
{
    math::Point2<int> position;
    math::Dimensions2<int> dimensions;
    std::string font_id;
    Vorn::Color color;

    // Reads prefix + "/@font_id", "/@color", "/@position", "/@dimensions";
    // a missing key is logged as a failed expectation and reads as zeros.
    void read(const XmlAttributesReader& xml_reader, const std::string& prefix);
    // Places the spot, gives it the colour and the skin font of `font_id`,
    // and centres its lines. An empty font id is logged and leaves the
    // spot's font as it is; an unknown one is a hard failure of the skin.
    void apply(TextSpot& spot) const;
};

} // namespace vantr::lumora
