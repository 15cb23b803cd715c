/*
 * Gives the result row its defaulted virtual destructor out of line.
 */
#include "core/ResultEntry.h"

namespace vantr::game::core {

ResultEntry::~ResultEntry() = default;

} // namespace vantr::game::core
