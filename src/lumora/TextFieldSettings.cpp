/*
 * Carries a text field's look from a settings file to a spot on screen: read() fills the fields
 * from one element's attributes, and apply() copies them to a spot, which it can do for several
 * spots.
 */
#include "lumora/TextFieldSettings.h"

#include "lumora/CheckedValue.h"
#include "lumora/ValueParsers.h"
#include "lumora/XmlAttributesReader.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/TextSpot.h"

#include "vantr/Expect.h"

namespace vantr::lumora {

void TextFieldSettings::read(const XmlAttributesReader& xml_reader, const std::string& prefix)
{
    font_id = checked_value(xml_reader, prefix + "/@font_id");
    const auto rgb = rgb_from_str(checked_value(xml_reader, prefix + "/@color"));
    color = Vorn::Color(rgb[0], rgb[1], rgb[2]);
    position = math::point2i_from_str(checked_value(xml_reader, prefix + "/@position"));
    // Read with the point parser, so "120;40" arrives as x = 120 and y = 40 and is then taken as
    // width and height.
    const math::Point2<int> size = math::point2i_from_str(checked_value(xml_reader, prefix + "/@dimensions"));
    dimensions = {size.x, size.y};
}

void TextFieldSettings::apply(TextSpot& spot) const
{
    spot.set_position(position);
    spot.set_dimensions(dimensions);
    spot.set_color(color);
    // A missing id asks for the font "", which the skin refuses by name.
    if (VANTR_EXPECT(skin()))
        spot.set_font(skin()->font(font_id));
    spot.set_align_horizontal(TextSpot::kAlignCenter);
}

} // namespace vantr::lumora
