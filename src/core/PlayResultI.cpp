/*
 * Defines the virtual destructor of the result interface, outside its header.
 */
#include "core/PlayResultI.h"

namespace vantr::game::core {

PlayResultI::~PlayResultI() = default;

} // namespace vantr::game::core
