/*
 * Derives game time from the framework's counters, widening both factors before multiplying them.
 */
#include "lumora/GameTimeClock.h"

#include "framework/app/VornAppBase.h"

namespace vantr::lumora {

std::uint64_t GameTimeClock::ticks() const
{
    return static_cast<std::uint64_t>(m_app->mUpdateCount) * static_cast<std::uint64_t>(m_app->mFrameTime);
}

} // namespace vantr::lumora
