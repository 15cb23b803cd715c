#pragma once

#include "platform/system/CriticalSection.h"

namespace Vorn {

// The framework's lock: re-entrant, as the callers expect of it. The guard
// holds it for a scope and releases it also when an exception passes.
using CriticalSection = platform::CriticalSection;
using CriticalSectionGuard = platform::CriticalSectionGuard;

} // namespace Vorn
