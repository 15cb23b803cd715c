#pragma once

#include <cstdint>
#include <map>

namespace vantr {

class ProfileScope;

// One named node of the profile tree. Children are keyed by the address of
// their name: scopes meet in one node only when they pass the same text
// object (a string literal), and children are listed in address order.
struct ProfileNode
{
    std::map<const char*, ProfileNode> children;
    std::uint64_t time = 0;        // ticks spent in this node's scopes
    std::uint64_t lost_total = 0;  // the profiler's own cost here and below (by the report)
    std::uint64_t lost = 0;        // the profiler's own cost in this node's scopes
    double percent = 0;            // of the root's time (by the report)
    int count = 0;                 // scopes started on this node
    bool highlighted = false;
    bool on_highlighted_path = false;  // a node below is highlighted
    ProfileScope* current = nullptr;   // the scope running on this node
};

} // namespace vantr
