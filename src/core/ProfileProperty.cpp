/*
 * Defines the virtual destructor of the property base, outside its header.
 */
#include "core/ProfileProperty.h"

namespace vantr::game::core {

ProfileProperty::~ProfileProperty() = default;

} // namespace vantr::game::core
