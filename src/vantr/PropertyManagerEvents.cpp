/*
 * Gives each listener notification an empty body, so a derived listener overrides just the events
 * it wants to handle.
 */
#include "vantr/PropertyManagerEvents.h"

namespace vantr::properties {

PropertyManagerEvents::~PropertyManagerEvents() = default;

void PropertyManagerEvents::set_added(Properties*)
{
}

void PropertyManagerEvents::property_changed(Property*)
{
}

void PropertyManagerEvents::holder_added(PropertyHolder*)
{
}

void PropertyManagerEvents::holder_removed(PropertyHolder*)
{
}

} // namespace vantr::properties
