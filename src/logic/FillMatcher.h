#pragma once

#include <vector>

namespace vantr::game::logic {

// Bipartite matching between object nodes and free places, for the
// worst-case fill checks: each node lists the places its object fits; a
// test restricts the board to one node's places, lets other nodes take as
// many of them as they can, and asks whether one is left.
class FillMatcher
{
public:
    static constexpr int blocked = -2;
    static constexpr int free_place = -1;

    FillMatcher(int place_count, std::vector<std::vector<int>> nodes);
    virtual ~FillMatcher() = default;

    // Every place blocked but those of `node`, which become free.
    virtual void restrict_to(int node);
    // Clears the visit marks and looks for an augmenting path from `node`.
    bool match(int node);
    bool has_free_place() const;

    int node_count() const { return int(m_nodes.size()); }
    const std::vector<int>& places_of(int node) const { return m_nodes[std::size_t(node)]; }
    // blocked, free_place or the node holding the place.
    int place_state(int place) const { return m_place_states[std::size_t(place)]; }

protected:
    void set_place_state(int place, int state) { m_place_states[std::size_t(place)] = state; }
    // Called when `node` takes `place` on an augmenting path.
    virtual void on_taken(int node, int place);

private:
    bool augment(int node);

    std::vector<std::vector<int>> m_nodes;
    std::vector<int> m_place_states;
    std::vector<bool> m_visited;
};

} // namespace vantr::game::logic
