/*
 * Resets a stream's tables through the two forget operations a derived registry supplies.
 */
#include "vantr/Registry.h"

namespace vantr::io {

Registry::~Registry() = default;

void Registry::reset_all()
{
    forget_identities();
    forget_factories();
}

} // namespace vantr::io
