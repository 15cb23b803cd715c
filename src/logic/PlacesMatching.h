#pragma once

#include "logic/FillMatcher.h"

#include <vector>

namespace vantr::game::logic {

// The matching of the keys task's fill check: each node also remembers the
// group need it stands for and the place it holds, so that a node of a
// group can hand its place over to another object of the same group.
class PlacesMatching : public FillMatcher
{
public:
    struct MatchNode
    {
        std::vector<int> places;  // places the node's object fits, in index order
        int need = -1;            // index of its group need
    };

    PlacesMatching(int place_count, const std::vector<MatchNode>& nodes);

    // Also forgets every node's place: each test starts from an empty matching.
    void restrict_to(int node) override;

    int need_of(int node) const { return m_needs[std::size_t(node)]; }
    int held_place(int node) const { return m_held[std::size_t(node)]; }
    // `node` takes every free place among its own; the last becomes its place.
    void take_free_places(int node);
    // `node` frees the place it holds.
    void give_up_place(int node);
    // `node` holds `place` from now on.
    void give_place(int node, int place);

protected:
    void on_taken(int node, int place) override;

private:
    static std::vector<std::vector<int>> places_of_nodes(const std::vector<MatchNode>& nodes);

    std::vector<int> m_needs;
    std::vector<int> m_held;
};

} // namespace vantr::game::logic
