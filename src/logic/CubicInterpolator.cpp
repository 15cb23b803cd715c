/*
 * Evaluates a smooth curve through timed keys. Adding keys or changing the end tangents just marks
 * the tangents stale; the next value call sorts the keys, rebuilds the tangents and then blends
 * the two keys around the requested time. The tangents and their valid flag are streamed along
 * with the keys, so a restored curve can be evaluated without rebuilding.
 */
#include "logic/CubicInterpolator.h"

#include "logic/ListCount.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

#include <algorithm>

namespace vantr::g {

namespace {

// Values go to streams as their float components.
void write_value(io::OStream& stream, float value)
{
    stream.write_pod4(value);
}

void write_value(io::OStream& stream, const math::Vector2<float>& value)
{
    stream.write_pod8(value);
}

void read_value(io::IStream& stream, float& value)
{
    stream.read_pod4(value);
}

void read_value(io::IStream& stream, math::Vector2<float>& value)
{
    stream.read_pod8(value);
}

} // namespace

template <class T>
void CubicInterpolator<T>::add_key(const T& value, float time)
{
    m_keys.push_back({value, time, T{}, T{}});
    m_tangents_valid = false;
}

template <class T>
void CubicInterpolator<T>::clear()
{
    m_keys.clear();
    m_tangents_valid = false;
}

template <class T>
void CubicInterpolator<T>::compute_tangents()
{
    // Keys may be added in any time order. The stable sort keeps keys of equal time in the order
    // they were added.
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    const std::size_t n = m_keys.size();
    for (std::size_t i = 0; i < n; ++i) {
        Key& key = m_keys[i];
        if (i == 0) {
            // A lone key has no neighbour to take a difference from, and value returns it without
            // using a tangent.
            if (m_start_tangent_given)
                key.out_tangent = m_start_tangent;
            else if (n >= 2)
                key.out_tangent = m_keys[1].value - m_keys[0].value;
        } else if (i == n - 1) {
            key.in_tangent = m_end_tangent_given ? m_end_tangent : m_keys[n - 1].value - m_keys[n - 2].value;
        } else {
            // With the three shape settings at zero, inner tangents average the two differences:
            // values 0, 2, 6 give d0 = 2, d1 = 4, h = 1 and both tangents 3. Continuity 0.5 would
            // split them into 3.5 out and 2.5 in.
            const T d0 = (key.value - m_keys[i - 1].value) * (1.0f + m_bias);
            const T d1 = (m_keys[i + 1].value - key.value) * (1.0f - m_bias);
            const T h = (d1 - d0) * 0.5f;
            key.out_tangent = (d0 + h * (1.0f + m_continuity)) * (1.0f - m_tension);
            key.in_tangent = (d0 + h * (1.0f - m_continuity)) * (1.0f - m_tension);
        }
    }
    m_tangents_valid = true;
}

template <class T>
T CubicInterpolator<T>::value(float time)
{
    if (!m_tangents_valid)
        compute_tangents();
    // Times before the first key hold its value, as times from the last key on hold the last one.
    if (time < m_keys.front().time)
        return m_keys.front().value;
    for (std::size_t i = 1; i < m_keys.size(); ++i) {
        if (time < m_keys[i].time) {
            const Key& a = m_keys[i - 1];
            const Key& b = m_keys[i];
            // The divisor is positive: time has already been found not less than a.time and is
            // less than b.time, so keys sharing a time cannot cause a division by zero.
            const float s = (time - a.time) / (b.time - a.time);
            const float s2 = s * s;
            const float s3 = s * s2;
            // Tangents apply per segment, not per second. Halfway from 0 to 2 with tangents 2 and
            // 3, the weights 0.5, 0.125, 0.5 and -0.125 give 0.25 + 1 - 0.375 = 0.875.
            return a.value * (2.0f * s3 - 3.0f * s2 + 1.0f) + a.out_tangent * (s3 - 2.0f * s2 + s) +
                   b.value * (3.0f * s2 - 2.0f * s3) + b.in_tangent * (s3 - s2);
        }
    }
    return m_keys.back().value;
}

template <class T>
void CubicInterpolator<T>::write(io::OStream& stream) const
{
    stream.write_pod4(std::int32_t{1});
    stream.write_pod4(m_bias);
    stream.write_pod4(m_tension);
    stream.write_pod4(m_continuity);
    game::logic::write_list_count(stream, m_keys.size());
    for (const Key& key : m_keys) {
        write_value(stream, key.value);
        stream.write_pod4(key.time);
        write_value(stream, key.out_tangent);
        write_value(stream, key.in_tangent);
    }
    stream.write_pod1(m_tangents_valid);
    stream.write_pod1(m_start_tangent_given);
    stream.write_pod1(m_end_tangent_given);
    write_value(stream, m_start_tangent);
    write_value(stream, m_end_tangent);
}

template <class T>
void CubicInterpolator<T>::read(io::IStream& stream)
{
    std::int32_t version = 0;
    stream.read_pod4(version);
    stream.read_pod4(m_bias);
    stream.read_pod4(m_tension);
    stream.read_pod4(m_continuity);
    m_keys.clear();
    std::uint32_t count = 0;
    // The last argument is the size of one written key, a time and three values: 16 bytes for
    // float.
    if (!game::logic::read_list_count(stream, count, sizeof(float) + 3 * sizeof(T)))
        return;
    for (std::uint32_t i = 0; i < count && stream; ++i) {
        Key key;
        read_value(stream, key.value);
        stream.read_pod4(key.time);
        read_value(stream, key.out_tangent);
        read_value(stream, key.in_tangent);
        // A key cut short by a failing stream is dropped instead of being kept half read.
        if (stream)
            m_keys.push_back(key);
    }
    stream.read_pod1(m_tangents_valid);
    stream.read_pod1(m_start_tangent_given);
    stream.read_pod1(m_end_tangent_given);
    read_value(stream, m_start_tangent);
    read_value(stream, m_end_tangent);
}

// The member definitions are visible in this file alone, so another value type needs its own
// instantiation here.
template class CubicInterpolator<float>;
template class CubicInterpolator<math::Vector2<float>>;

} // namespace vantr::g
