/*
 * Loads the key-framed movement of one state from XML attributes, and saves and restores it in a
 * binary stream. Positions, angles and alphas pass through the same templates, which adapt to the
 * type of a key's value. The time range and emptiness are computed from the lists on demand, so no
 * stored summary has to follow a change of the keys. Writing and reading must keep the same list
 * order, since nothing in the stream names a list.
 */
#include "logic/MotionCurves.h"

#include "logic/ListCount.h"
#include "platform/system/NumberText.h"
#include "vantr/IStream.h"
#include "vantr/MathHelpers.h"
#include "vantr/OStream.h"
#include "lumora/XmlAttributesReader.h"

namespace vantr::game::logic {

namespace {

// Reads `list` + "/point" + i while both its time and its value exist.
template <class Key, class ParseValue>
void read_keys(const lumora::XmlAttributesReader& attributes, const std::string& list, std::vector<Key>& keys,
               ParseValue parse)
{
    keys.clear();
    // The numbering must have no gap: with point0 and point2 but no point1, only point0 is loaded.
    for (int i = 0;; ++i) {
        const std::string point = list + "/point" + std::to_string(i);
        const std::string time_key = point + "/@time";
        const std::string value_key = point + "/@value";
        if (!attributes.exists(time_key) || !attributes.exists(value_key))
            return;
        keys.emplace_back(float(platform::atof_classic(attributes.get(time_key))), parse(attributes.get(value_key)));
    }
}

void extend(std::pair<float, float>& range, float value)
{
    // An inverted range means that no time was seen yet. From (1, -1), the time 0.5 gives (0.5,
    // 0.5), and a following 2 gives (0.5, 2).
    if (range.second < range.first) {
        range = {value, value};
        return;
    }
    if (value < range.first)
        range.first = value;
    if (value > range.second)
        range.second = value;
}

// Looks at the two ends only, so it relies on keys in ascending time: the times 0, 5, 2 would give
// (0, 2).
template <class Key>
void extend_by_ends(std::pair<float, float>& range, const std::vector<Key>& keys)
{
    if (keys.empty())
        return;
    extend(range, keys.front().first);
    extend(range, keys.back().first);
}

template <class Key>
void write_keys(io::OStream& stream, const std::vector<Key>& keys)
{
    write_list_count(stream, keys.size());
    for (const Key& key : keys) {
        stream.write_pod1(std::uint8_t{0});
        stream.write_pod4(key.first);
        if constexpr (sizeof(key.second) == 8)
            stream.write_pod8(key.second);
        else
            stream.write_pod4(key.second);
    }
}

template <class Key>
void read_keys(io::IStream& stream, std::vector<Key>& keys)
{
    keys.clear();
    std::uint32_t count = 0;
    // The last argument is the stored size of one key, namely leading byte, time and value: 9
    // bytes for a float value. It has to follow what write_keys puts out.
    if (!read_list_count(stream, count, 1 + 4 + sizeof(Key::second)))
        return;
    for (std::uint32_t i = 0; i < count && stream; ++i) {
        std::uint8_t leading = 0;
        Key key;
        stream.read_pod1(leading).read_pod4(key.first);
        if constexpr (sizeof(key.second) == 8)
            stream.read_pod8(key.second);
        else
            stream.read_pod4(key.second);
        // A key cut short by a failing stream is dropped, while the whole keys before it stay.
        if (stream)
            keys.push_back(key);
    }
}

} // namespace

void MotionCurves::read_xml(const lumora::XmlAttributesReader& attributes, const std::string& prefix)
{
    read_keys(attributes, prefix + "/positions", positions,
              [](const std::string& text) { return math::point2f_from_str(text); });
    const auto number = [](const std::string& text) { return float(platform::atof_classic(text)); };
    read_keys(attributes, prefix + "/angles", angles, number);
    read_keys(attributes, prefix + "/alphas", alphas, number);
}

std::pair<float, float> MotionCurves::time_range() const
{
    std::pair<float, float> range(1.0f, -1.0f);
    extend_by_ends(range, positions);
    extend_by_ends(range, angles);
    extend_by_ends(range, alphas);
    return range;
}

bool MotionCurves::is_empty() const
{
    const auto [low, high] = time_range();
    // A single key at time 3 gives (3, 3), which counts as not empty.
    return high < low;
}

void MotionCurves::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    write_keys(stream, positions);
    write_keys(stream, angles);
    write_keys(stream, alphas);
}

void MotionCurves::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    read_keys(stream, positions);
    read_keys(stream, angles);
    read_keys(stream, alphas);
}

} // namespace vantr::game::logic
