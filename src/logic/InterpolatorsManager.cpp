/*
 * Plays position, angle and alpha curves against one clock. set_curves() stores the keys, builds
 * the interpolators from them and evaluates at time 0; update() then moves the time and refreshes
 * the current values, which the getters return. The keys are kept beside the interpolators because
 * write() saves them, and read() rebuilds the interpolators from them.
 */
#include "logic/InterpolatorsManager.h"

#include "logic/CubicInterpolator.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "vantr/ProfileScope.h"

namespace vantr::game::logic {

struct InterpolatorsManager::Impl
{
    g::CubicInterpolator<math::Vector2<float>> position_curve;
    g::CubicInterpolator<float> angle_curve;
    g::CubicInterpolator<float> alpha_curve;
    MotionCurves curves;
    math::Point2<float> position;
    float angle = 0.0f;
    float alpha = 0.0f;
    // The end lies before the start, which finished() takes as having no keys, so a new manager
    // counts as finished.
    std::pair<float, float> range{1.0f, -1.0f};
    float time = 0.0f;

    Impl()
    {
        // The curves start and end at rest.
        position_curve.set_end_tangents({}, {});
        angle_curve.set_end_tangents(0.0f, 0.0f);
        alpha_curve.set_end_tangents(0.0f, 0.0f);
    }
};

InterpolatorsManager::InterpolatorsManager() : m_impl(std::make_unique<Impl>()) {}

// Copies are deep, so two managers never share a clock. Declaring them also leaves the class
// without move operations: a move copies, and m_impl is not left null.
InterpolatorsManager::InterpolatorsManager(const InterpolatorsManager& other)
    : m_impl(std::make_unique<Impl>(*other.m_impl))
{
}

InterpolatorsManager& InterpolatorsManager::operator=(const InterpolatorsManager& other)
{
    // The new state is built before the old one is released, so a copy that throws leaves this
    // manager as it was.
    if (this != &other)
        m_impl = std::make_unique<Impl>(*other.m_impl);
    return *this;
}

InterpolatorsManager::~InterpolatorsManager() = default;

void InterpolatorsManager::fill_curves()
{
    Impl& d = *m_impl;
    d.position_curve.clear();
    d.angle_curve.clear();
    d.alpha_curve.clear();
    for (const auto& [time, point] : d.curves.positions)
        d.position_curve.add_key(point, time);
    for (const auto& [time, value] : d.curves.angles)
        d.angle_curve.add_key(value, time);
    for (const auto& [time, value] : d.curves.alphas)
        d.alpha_curve.add_key(value, time);
}

void InterpolatorsManager::evaluate()
{
    Impl& d = *m_impl;
    // A curve without keys is not asked for a value. The old one stays, even from curves set
    // earlier, and has_no_positions() and its siblings tell the caller so.
    if (d.position_curve.size() > 0)
        d.position = d.position_curve.value(d.time);
    if (d.angle_curve.size() > 0)
        d.angle = d.angle_curve.value(d.time);
    if (d.alpha_curve.size() > 0)
        d.alpha = d.alpha_curve.value(d.time);
}

void InterpolatorsManager::set_curves(const MotionCurves& curves)
{
    m_impl->curves = curves;
    m_impl->range = curves.time_range();
    m_impl->time = 0.0f;
    fill_curves();
    evaluate();
}

void InterpolatorsManager::update(float dt)
{
    const ProfileScope scope("InterpolatorsManager::update");
    m_impl->time += dt;
    // The time goes on past the last key, which is how finished() comes to be true. At exactly the
    // last key's time the values are still evaluated and the movement is not yet finished: with an
    // end of 2.0, it finishes at the first time above 2.0.
    if (m_impl->range.second >= m_impl->time)
        evaluate();
}

void InterpolatorsManager::reset()
{
    m_impl->time = 0.0f;
    evaluate();
}

bool InterpolatorsManager::finished() const
{
    const auto [low, high] = m_impl->range;
    return high < low || high < m_impl->time;
}

bool InterpolatorsManager::has_no_positions() const { return m_impl->position_curve.size() == 0; }
bool InterpolatorsManager::has_no_angles() const { return m_impl->angle_curve.size() == 0; }
bool InterpolatorsManager::has_no_alphas() const { return m_impl->alpha_curve.size() == 0; }
const math::Point2<float>& InterpolatorsManager::position() const { return m_impl->position; }
float InterpolatorsManager::angle() const { return m_impl->angle; }
float InterpolatorsManager::alpha() const { return m_impl->alpha; }
float InterpolatorsManager::time() const { return m_impl->time; }
const MotionCurves& InterpolatorsManager::curves() const { return m_impl->curves; }
std::pair<float, float> InterpolatorsManager::range() const { return m_impl->range; }

void InterpolatorsManager::write(io::OStream& stream) const
{
    const Impl& d = *m_impl;
    stream.write_pod1(std::uint8_t{0});
    d.curves.write(stream);
    stream.write_pod8(d.position);
    stream.write_pod4(d.angle);
    stream.write_pod4(d.alpha);
    // The range is a record of its own with its own version byte, which read() must consume before
    // the two limits.
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod4(d.range.first);
    stream.write_pod4(d.range.second);
    stream.write_pod4(d.time);
}

void InterpolatorsManager::read(io::IStream& stream)
{
    Impl& d = *m_impl;
    std::uint8_t version = 0;
    stream.read_pod1(version);
    d.curves.read(stream);
    stream.read_pod8(d.position).read_pod4(d.angle).read_pod4(d.alpha);
    stream.read_pod1(version).read_pod4(d.range.first).read_pod4(d.range.second);
    stream.read_pod4(d.time);
    fill_curves();  // values stay as read until the next update
}

} // namespace vantr::game::logic
