/*
 * Keeps rectangles in a map sorted by row and left edge, and answers overlap queries by jumping
 * through that order. insert() records the largest width and height, which query() needs to know
 * how far back to start.
 */
#include "logic/HashRanger.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantr::hashranger {

HashRanger::Handle HashRanger::insert(const Rect& rect, Value value)
{
    m_max_width = std::max(m_max_width, rect.right - rect.left);
    m_max_height = std::max(m_max_height, rect.bottom - rect.top);
    // upper_bound of an equal key keeps equal keys in insertion order.
    const Key key(row(rect.top), rect.left);
    return m_entries.insert(m_entries.upper_bound(key), {key, Entry{std::move(value), rect}});
}

int HashRanger::row(float y) const
{
    const double row = std::trunc(double(y) / double(m_cell));
    return int(std::clamp(row, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

void HashRanger::query(const Rect& rect, const Visitor& visit) const
{
    if (std::isnan(rect.left) || std::isnan(rect.top) || std::isnan(rect.right) || std::isnan(rect.bottom))
        return;
    // Keys hold only the top left corner, so the search widens up and left: with a largest width
    // of 40, a query from x 200 must look at left edges from 160.
    const float xs = rect.left - m_max_width;
    const float ys = rect.top - m_max_height;
    const int last_row = row(rect.bottom);
    auto it = m_entries.lower_bound(Key(row(ys), xs));
    while (it != m_entries.end()) {
        const auto [entry_row, left] = it->first;
        if (entry_row > last_row)
            break;
        if (left < xs) {
            it = m_entries.lower_bound(Key(entry_row, xs));
            continue;
        }
        if (left >= rect.right) {
            // The next row is entry_row + 1, which would overflow an int here; no row can follow
            // anyway.
            if (entry_row == std::numeric_limits<int>::max())
                break;
            it = m_entries.lower_bound(Key(entry_row + 1, xs));
            continue;
        }
        const Entry& entry = it->second;
        ++it;
        // The keys only narrow the search; this test decides.
        if (rect.left < entry.rect.right && rect.top < entry.rect.bottom && rect.bottom > entry.rect.top)
            visit(entry);
    }
}

} // namespace vantr::hashranger
