/*
 * Implements a screen rectangle whose position and size live as text in a property set. Each
 * constructor stores the defaults and reads both properties once, which creates the missing ones;
 * later reads parse the current text, and the setters write text back through the base class. Only
 * the defaults are kept here, so a value edited elsewhere shows at the next read.
 */
#include "lumora/RectanglePropertyHolder.h"

#include "lumora/PropertyTexts.h"

namespace vantr::lumora {

namespace {

constexpr int kDefaultSide = 50;

// Each side is judged on its own: 0 by 30 becomes 50 by 30.
math::Dimensions2<int> pickable(const math::Dimensions2<int>& size)
{
    return {size.width < 1 ? kDefaultSide : size.width, size.height < 1 ? kDefaultSide : size.height};
}

} // namespace

RectanglePropertyHolder::RectanglePropertyHolder(const std::string& set_name, bool common)
    : RectanglePropertyHolderBase(set_name, common)
{
    register_defaults({0, 0}, {kDefaultSide, kDefaultSide});
}

RectanglePropertyHolder::RectanglePropertyHolder(const std::string& set_name, const std::string& manager_id)
    : RectanglePropertyHolderBase(set_name, manager_id)
{
    register_defaults({0, 0}, {kDefaultSide, kDefaultSide});
}

RectanglePropertyHolder::RectanglePropertyHolder(const std::string& set_name, const math::Point2<int>& position,
                                                 const math::Dimensions2<int>& size, bool common)
    : RectanglePropertyHolderBase(set_name, common)
{
    register_defaults(position, pickable(size));
}

RectanglePropertyHolder::RectanglePropertyHolder(const std::string& set_name, const math::Point2<int>& position,
                                                 const math::Dimensions2<int>& size, const std::string& manager_id)
    : RectanglePropertyHolderBase(set_name, manager_id)
{
    register_defaults(position, pickable(size));
}

void RectanglePropertyHolder::register_defaults(const math::Point2<int>& position,
                                                const math::Dimensions2<int>& size)
{
    m_default_position = position;
    m_default_size = size;
    // The results are dropped: these reads are made to create missing properties, while text
    // already present stays.
    read_point_property(*this, "position", position);
    read_dimensions_property(*this, "dimensions", size);
}

math::Point2<int> RectanglePropertyHolder::position()
{
    // The stored default still matters here, as it is the answer when the holder has no set.
    return read_point_property(*this, "position", m_default_position);
}

math::Dimensions2<int> RectanglePropertyHolder::dimensions()
{
    return read_dimensions_property(*this, "dimensions", m_default_size);
}

void RectanglePropertyHolder::set_position(const math::Point2<int>& position)
{
    set_property("position", point_text(position));
}

void RectanglePropertyHolder::set_dimensions(const math::Dimensions2<int>& size)
{
    set_property("dimensions", dimensions_text(size));
}

math::Point2<int> RectanglePropertyHolder::absolute_position()
{
    // The position is not relative to a parent, so it already is in window coordinates.
    return position();
}

bool RectanglePropertyHolder::is_editable()
{
    return true;
}

} // namespace vantr::lumora
