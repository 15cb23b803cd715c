/*
 * Supplies an update that does nothing, so a derived updater decides how text is applied.
 */
#include "vantr/PropertyValueUpdaterBase.h"

namespace vantr::properties {

PropertyValueUpdaterBase::~PropertyValueUpdaterBase() = default;

void PropertyValueUpdaterBase::update(const std::string&)
{
}

} // namespace vantr::properties
