/*
 * Gives the abstract logo type its virtual destructor, defined out of line.
 */
#include "lumora/gui/LogoFaderObject.h"

namespace vantr::lumora {

LogoFaderObject::~LogoFaderObject() = default;

} // namespace vantr::lumora
