/*
 * Gives the session base its defaulted virtual destructor out of line.
 */
#include "core/Session.h"

namespace vantr::game::core {

Session::~Session() = default;

} // namespace vantr::game::core
