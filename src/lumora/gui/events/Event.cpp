/*
 * Keeps the handled-by mark in a context allocated with the event; it is null until set, and a
 * later call replaces it.
 */
#include "lumora/gui/events/Event.h"

namespace vantr::lumora::events {

Event::Event() : m_context(std::make_unique<Context>())
{
}

Event::~Event() = default;

Control* Event::handled_by() const
{
    return m_context->handled_by;
}

void Event::set_handled_by(Control* control)
{
    m_context->handled_by = control;
}

} // namespace vantr::lumora::events
