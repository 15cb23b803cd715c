/*
 * Checks ahead of the filling that the keys task keeps room for its objects in the worst case.
 * Each group's need is split into objects sure to be drawn and objects among which the rest is
 * picked, and each of them becomes a node listing the free places it fits. One node at a time is
 * then put on trial: objects that may be drawn before it are matched to places, and the check
 * fails when none is left for it. Needs, graphs and need indexes share one order, which the
 * trading of places relies on.
 */
#include "logic/KeysFillCheck.h"

#include "logic/TaskGeneration.h"

#include <algorithm>
#include <numeric>

namespace vantr::game::logic {

namespace {

using ObjDataList = ObjsDataManager::ObjDataList;

// The free places the record fits, in index order.
std::vector<int> fitting_places(const ObjsDataManager& catalogue, const ObjData& record,
                                const std::vector<Place>& free_places)
{
    // Places are named by their index in `free_places`, the same numbering the matching is sized
    // for.
    std::vector<int> places;
    for (std::size_t p = 0; p < free_places.size(); ++p)
        if (obj_fits_place(catalogue, record, free_places[p]))
            places.push_back(int(p));
    return places;
}

// Turns need `need_index` into nodes appended to `nodes`: its sure list,
// then its possible list.
NeedGraph build_need_graph(const ObjsDataManager& catalogue, const GroupNeed& need, int need_index,
                           const std::vector<Place>& free_places, std::vector<PlacesMatching::MatchNode>& nodes)
{
    ObjDataList sure;
    ObjDataList possible;
    NeedGraph graph;
    graph.pick_count = level_need(need, sure, possible);
    const auto add_nodes = [&](const ObjDataList& records, std::vector<int>& graph_nodes) {
        for (const auto& record : records) {
            // A node's number is its index in the shared `nodes`, so it is read before the append.
            // A record listed twice becomes two nodes, since each copy needs a place of its own.
            graph_nodes.push_back(int(nodes.size()));
            nodes.push_back({fitting_places(catalogue, *record, free_places), need_index});
        }
    };
    add_nodes(sure, graph.sure);
    add_nodes(possible, graph.possible);
    return graph;
}

void match_all(PlacesMatching& matching, const std::vector<int>& nodes)
{
    for (const int node : nodes)
        matching.match(node);
}

bool any_free_place(const PlacesMatching& matching, int node)
{
    const std::vector<int>& places = matching.places_of(node);
    return std::any_of(places.begin(), places.end(),
                       [&](int place) { return matching.place_state(place) == FillMatcher::free_place; });
}

// Gives one of `node`'s places to it by moving that place's holder's
// group to another object of the same group that still has a free place.
bool substitute(PlacesMatching& matching, const std::vector<NeedGraph>& graphs, int node)
{
    for (const int place : matching.places_of(node)) {
        const int holder = matching.place_state(place);
        if (holder < 0)
            continue;
        // The replacement comes from the holder's own group, so that group keeps as many objects
        // placed as before.
        for (const int other : graphs[std::size_t(matching.need_of(holder))].possible) {
            if (matching.held_place(other) >= 0 || !any_free_place(matching, other))
                continue;
            // The replacement takes its place while `place` is still held, so it cannot claim the
            // very place about to pass to `node`.
            matching.take_free_places(other);
            matching.give_up_place(holder);
            matching.give_place(node, place);
            return true;
        }
    }
    return false;
}

} // namespace

int level_need(const GroupNeed& need, ObjDataList& sure, ObjDataList& possible)
{
    sure.clear();
    possible.clear();
    // Candidates and counts are paired by index; what one list has beyond the other is ignored.
    const std::size_t count = std::min(need.candidates.size(), need.counts.size());
    if (count == 0 || need.missing <= 0)
        return 0;
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return need.counts[a] < need.counts[b]; });
    const auto missing = unsigned(need.missing);
    unsigned placed = 0;
    std::size_t at_or_below = 0;
    // Fills up from the lowest count, one round per raise. With counts 0, 0, 2 and 5 missing, the
    // first two are sure twice (4 placed); then all three stand level, and the last object is
    // picked among them, so 1 is returned.
    while (at_or_below < count) {
        const unsigned level = need.counts[order[at_or_below]];
        while (at_or_below < count && need.counts[order[at_or_below]] == level)
            ++at_or_below;
        // Above the highest count there is no next level to stop at; the rounds still end, because
        // each adds at least one to `placed`.
        const bool highest = at_or_below == count;
        const unsigned raises = highest ? 0 : need.counts[order[at_or_below]] - level;
        for (unsigned raise = 0; highest || raise < raises; ++raise) {
            // A round that fits exactly is still sure. With counts 0, 0 and 2 missing, both are
            // sure, and the next round returns 0 picks with both in `possible`.
            if (missing < placed + at_or_below) {
                for (std::size_t i = 0; i < at_or_below; ++i)
                    possible.push_back(need.candidates[order[i]]);
                return int(missing - placed);
            }
            for (std::size_t i = 0; i < at_or_below; ++i)
                sure.push_back(need.candidates[order[i]]);
            placed += unsigned(at_or_below);
        }
    }
    return 0;
}

void match_possible(PlacesMatching& matching, const std::vector<NeedGraph>& graphs, const NeedGraph& graph,
                    int count)
{
    int matched = 0;
    for (const int node : graph.possible) {
        if (matched >= count)
            break;
        // Trading places is tried only after a plain match fails; a node that finds neither is
        // passed over without counting.
        if (matching.match(node) || substitute(matching, graphs, node))
            ++matched;
    }
}

bool keys_can_fill(const ObjsDataManager& catalogue, const std::vector<GroupNeed>& needs,
                   const std::vector<Place>& free_places)
{
    std::vector<PlacesMatching::MatchNode> nodes;
    std::vector<NeedGraph> graphs;
    for (std::size_t i = 0; i < needs.size(); ++i)
        graphs.push_back(build_need_graph(catalogue, needs[i], int(i), free_places, nodes));
    // Built only after the last graph, since the graphs refer to nodes by their index in the
    // finished list.
    PlacesMatching matching(int(free_places.size()), nodes);

    // What the groups before group `i` surely and possibly take.
    const auto match_before = [&](std::size_t i) {
        // The sure objects of the earlier groups are matched before any of their picks, which then
        // have to make do with the rest or trade.
        for (std::size_t h = 0; h < i; ++h)
            match_all(matching, graphs[h].sure);
        for (std::size_t h = 0; h < i; ++h)
            match_possible(matching, graphs, graphs[h], graphs[h].pick_count);
    };
    for (std::size_t i = 0; i < graphs.size(); ++i) {
        const NeedGraph& graph = graphs[i];
        for (std::size_t b = 0; b < graph.sure.size(); ++b) {
            matching.restrict_to(graph.sure[b]);
            // Within its own group, a sure object competes only with the sure ones listed before
            // it.
            match_all(matching, {graph.sure.begin(), graph.sure.begin() + std::ptrdiff_t(b)});
            match_before(i);
            if (!matching.has_free_place())
                return false;
        }
        if (graph.pick_count <= 0)
            continue;
        for (const int node : graph.possible) {
            matching.restrict_to(node);
            for (std::size_t h = 0; h <= i; ++h)
                match_all(matching, graphs[h].sure);
            for (std::size_t h = 0; h < i; ++h)
                match_possible(matching, graphs, graphs[h], graphs[h].pick_count);
            // The object on trial is itself one of the picks, so at most one fewer of its group
            // can precede it; with a single pick, none does.
            match_possible(matching, graphs, graph, graph.pick_count - 1);
            if (!matching.has_free_place())
                return false;
        }
    }
    return true;
}

} // namespace vantr::game::logic
