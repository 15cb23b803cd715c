#pragma once

#include "lumora/TickSource.h"

namespace Vorn {
class VornAppBase;
}

namespace vantr::lumora {

// The framework's game time: its update count times the update step, in
// milliseconds. It runs with real time while the framework keeps up, and a
// replayed demo reaches the same reading at the same update, so ticks and
// hovers timed by it fall where they fell in the recording.
class GameTimeClock : public TickSource
{
public:
    explicit GameTimeClock(const Vorn::VornAppBase& app) : m_app(&app) {}

    std::uint64_t ticks() const override;
    std::uint64_t frequency() const override { return 1000; }

private:
    const Vorn::VornAppBase* m_app;
};

} // namespace vantr::lumora
