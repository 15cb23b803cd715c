/*
 * Keeps the rectangle and visibility of an item whose look and behaviour come from derived classes
 * through the on_ hooks. Hiding stops only the drawing: update still reaches on_update, whose
 * default answer is false, nothing changed.
 */
#include "lumora/gui/BasicSpot.h"

namespace vantr::lumora {

struct BasicSpot::State
{
    math::Box2<int> rect;
    bool visible = true;
};

BasicSpot::BasicSpot() : m_state(std::make_unique<State>()) {}

BasicSpot::~BasicSpot() = default;

void BasicSpot::draw(Vorn::Graphics* graphics)
{
    if (m_state->visible)
        on_draw(graphics);
}

bool BasicSpot::update(float seconds)
{
    return on_update(seconds);
}

void BasicSpot::set_visible(bool visible)
{
    m_state->visible = visible;
}

bool BasicSpot::is_visible() const
{
    return m_state->visible;
}

void BasicSpot::set_position(const math::Point2<int>& position)
{
    if (position != this->position())
        m_state->rect.set_position(position);
    // Outside the if, so it runs even for an unchanged position, while on_resized follows only a
    // real change; an override must cope with repeated calls.
    on_moved();
}

math::Point2<int> BasicSpot::position() const
{
    return {m_state->rect.left, m_state->rect.top};
}

void BasicSpot::set_dimensions(const math::Dimensions2<int>& dimensions)
{
    if (dimensions == this->dimensions())
        return;
    m_state->rect.set_size(dimensions);
    on_resized();
}

math::Dimensions2<int> BasicSpot::dimensions() const
{
    return m_state->rect.dimensions();
}

void BasicSpot::on_draw(Vorn::Graphics*) {}

bool BasicSpot::on_update(float)
{
    return false;
}

void BasicSpot::on_moved() {}

void BasicSpot::on_resized() {}

} // namespace vantr::lumora
