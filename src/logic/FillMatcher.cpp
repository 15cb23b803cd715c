/*
 * Counts how many of one node's places other nodes can hold at once. restrict_to() sets up the
 * board, and the matches after it build on each other until the next restriction wipes them.
 */
#include "logic/FillMatcher.h"

#include <algorithm>

namespace vantr::game::logic {

FillMatcher::FillMatcher(int place_count, std::vector<std::vector<int>> nodes)
    : m_nodes(std::move(nodes)), m_place_states(std::size_t(std::max(place_count, 0)), free_place),
      m_visited(m_nodes.size(), false)
{
}

void FillMatcher::restrict_to(int node)
{
    std::fill(m_place_states.begin(), m_place_states.end(), blocked);
    for (const int place : places_of(node))
        set_place_state(place, free_place);
}

bool FillMatcher::match(int node)
{
    std::fill(m_visited.begin(), m_visited.end(), false);
    return augment(node);
}

bool FillMatcher::has_free_place() const
{
    return std::find(m_place_states.begin(), m_place_states.end(), free_place) != m_place_states.end();
}

void FillMatcher::on_taken(int, int)
{
}

bool FillMatcher::augment(int node)
{
    m_visited[std::size_t(node)] = true;
    for (const int place : places_of(node)) {
        const int holder = place_state(place);
        if (holder == blocked)
            continue;
        // A holder may move to make room: if A holds 0 but also fits 1, B, which fits only 0,
        // sends A to 1. The visit marks keep a node from being asked twice, so the search ends.
        if (holder == free_place || (!m_visited[std::size_t(holder)] && augment(holder))) {
            set_place_state(place, node);
            on_taken(node, place);
            return true;
        }
    }
    return false;
}

} // namespace vantr::game::logic
