/*
 * Adds to FillMatcher a record of the place each node was given, with -1 for none. The base's
 * place states and this record describe the same assignment, so giving or releasing a place
 * changes both.
 */
#include "logic/PlacesMatching.h"

#include <algorithm>

namespace vantr::game::logic {

// The base is built first, so places_of_nodes runs before m_held and m_needs exist and must work
// from its argument alone.
PlacesMatching::PlacesMatching(int place_count, const std::vector<MatchNode>& nodes)
    : FillMatcher(place_count, places_of_nodes(nodes)), m_held(nodes.size(), -1)
{
    m_needs.reserve(nodes.size());
    for (const MatchNode& node : nodes)
        m_needs.push_back(node.need);
}

std::vector<std::vector<int>> PlacesMatching::places_of_nodes(const std::vector<MatchNode>& nodes)
{
    std::vector<std::vector<int>> places;
    places.reserve(nodes.size());
    for (const MatchNode& node : nodes)
        places.push_back(node.places);
    return places;
}

void PlacesMatching::restrict_to(int node)
{
    FillMatcher::restrict_to(node);
    // A place left over from before would otherwise be freed by a later give_up_place.
    std::fill(m_held.begin(), m_held.end(), -1);
}

void PlacesMatching::take_free_places(int node)
{
    for (const int place : places_of(node))
        if (place_state(place) == free_place)
            give_place(node, place);
}

void PlacesMatching::give_up_place(int node)
{
    int& held = m_held[std::size_t(node)];
    // A node holding nothing has -1, which must not be used as a place index.
    if (held >= 0)
        set_place_state(held, free_place);
    held = -1;
}

void PlacesMatching::give_place(int node, int place)
{
    set_place_state(place, node);
    on_taken(node, place);
}

void PlacesMatching::on_taken(int node, int place)
{
    m_held[std::size_t(node)] = place;
}

} // namespace vantr::game::logic
