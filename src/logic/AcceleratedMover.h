#pragma once

#include "logic/AcceleratedMoverSettings.h"
#include "logic/BrakingMotion.h"

namespace vantr::game::logic {

// A braking motion started from a settings record, with a stream form so a
// level in progress keeps it (a walking person, a sliding element).
class AcceleratedMover : public BrakingMotion
{
public:
    void start(float from, float to, const AcceleratedMoverSettings& settings)
    {
        BrakingMotion::start(from, to, settings.accel_abs, settings.speed_max_abs, settings.back_accel_abs);
    }

    void write(io::OStream& stream) const;
    void read(io::IStream& stream);
};

} // namespace vantr::game::logic
