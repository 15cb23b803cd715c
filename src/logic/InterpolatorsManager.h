#pragma once

#include "logic/MotionCurves.h"
#include "vantr/Point2.h"

#include <memory>
#include <utility>

namespace vantr::g {
template <class T>
class CubicInterpolator;
}

namespace vantr::game::logic {

// Runs a state's movement over time: the position, angle and alpha curves
// built from its `MotionCurves`, their current values and the time.
class InterpolatorsManager
{
public:
    InterpolatorsManager();
    InterpolatorsManager(const InterpolatorsManager& other);
    InterpolatorsManager& operator=(const InterpolatorsManager& other);
    ~InterpolatorsManager();

    // New curves from the start.
    void set_curves(const MotionCurves& curves);
    // Advances the time; the values follow until the last key's time.
    void update(float dt);
    // The same curves from the start.
    void reset();
    // No key at all, or the time is past the last one.
    bool finished() const;

    bool has_no_positions() const;
    bool has_no_angles() const;
    bool has_no_alphas() const;

    const math::Point2<float>& position() const;
    float angle() const;
    float alpha() const;
    float time() const;
    const MotionCurves& curves() const;
    std::pair<float, float> range() const;

    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

private:
    struct Impl;
    void fill_curves();
    void evaluate();

    std::unique_ptr<Impl> m_impl;
};

} // namespace vantr::game::logic
