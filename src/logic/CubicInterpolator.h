#pragma once

#include "vantr/Object.h"
#include "vantr/Point2.h"

#include <vector>

namespace vantr::g {

// A key-framed curve: a cubic Hermite spline through its keys, with tangents
// from the neighbouring keys' values shaped by bias, tension and continuity.
// T is float or Vector2<float>; every step is float arithmetic.
template <class T>
class CubicInterpolator : public io::Object
{
public:
    struct Key
    {
        T value{};
        float time = 0.0f;
        T out_tangent{};
        T in_tangent{};
    };

    void add_key(const T& value, float time);
    void clear();
    std::size_t size() const { return m_keys.size(); }
    // The curve at `time`; the curve must have a key.
    T value(float time);

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    const std::vector<Key>& keys() const { return m_keys; }
    bool tangents_valid() const { return m_tangents_valid; }
    // The tangent given to the first key's out side and the last key's in side.
    void set_end_tangents(const T& start, const T& end)
    {
        m_start_tangent_given = m_end_tangent_given = true;
        m_start_tangent = start;
        m_end_tangent = end;
        m_tangents_valid = false;
    }

private:
    void compute_tangents();

    std::vector<Key> m_keys;
    float m_bias = 0.0f;
    float m_tension = 0.0f;
    float m_continuity = 0.0f;
    bool m_tangents_valid = false;
    bool m_start_tangent_given = false;
    bool m_end_tangent_given = false;
    T m_start_tangent{};
    T m_end_tangent{};
};

extern template class CubicInterpolator<float>;
extern template class CubicInterpolator<math::Vector2<float>>;

} // namespace vantr::g
