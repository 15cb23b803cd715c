#pragma once

#include "vantr/Box2.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace vantr::game::logic {
class MaterialObj;
}

namespace vantr::hashranger {

// A grid of rectangles in rows of `cell` height, ordered by row and left
// edge, that finds the rectangles overlapping a query rectangle. The
// search is widened by the largest width and height ever inserted, so
// rectangles reaching into the query from above or the left are found.
class HashRanger
{
public:
    using Value = std::weak_ptr<game::logic::MaterialObj>;
    using Rect = math::Box2<float>;
    using Key = std::pair<int, float>;  // row, left
    struct Entry
    {
        Value value;
        Rect rect;
    };
    using Entries = std::multimap<Key, Entry>;
    using Handle = Entries::iterator;
    using Visitor = std::function<void(const Entry&)>;

    explicit HashRanger(float cell) : m_cell(cell) {}

    // `rect` must be finite: the entries are ordered by its top and left.
    Handle insert(const Rect& rect, Value value);
    void erase(Handle handle) { m_entries.erase(handle); }
    // Visits the entries strictly overlapping `rect` (touching is not
    // overlapping); a rectangle with a coordinate that is not a number
    // overlaps nothing.
    void query(const Rect& rect, const Visitor& visit) const;

    float max_width() const { return m_max_width; }
    float max_height() const { return m_max_height; }
    std::size_t size() const { return m_entries.size(); }

private:
    // The row of a height, toward zero; rows beyond the int range are the
    // first and the last one.
    int row(float y) const;

    Entries m_entries;
    float m_cell;
    float m_max_width = 0.0f;   // never shrinks
    float m_max_height = 0.0f;  // never shrinks
};

} // namespace vantr::hashranger
