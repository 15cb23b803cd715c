/*
 * Defines the virtual destructor through which Foul deletes its derived parameter record.
 */
#include "core/FoulParamsBase.h"

namespace vantr::game::core {

FoulParamsBase::~FoulParamsBase() = default;

} // namespace vantr::game::core
