/*
 * Turns the tree of counted ticks into a readable report. profile_report brings running scopes up
 * to date, sums the root, takes out the profiler's own cost and works out percentages, and only
 * then writes the lines; the passes depend on that order. They change the shared tree in place, so
 * the numbers written are the ones left in the nodes.
 */
#include "vantr/Profiler.h"

#include "vantr/ProfileNode.h"
#include "vantr/ProfileScope.h"

#include "platform/files/PathLookup.h"
#include "platform/files/ProgramFolderFiles.h"

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>

namespace vantr {

namespace {

// Whole milliseconds of `ticks`, as seconds.
double seconds_of(std::uint64_t ticks, std::uint64_t frequency)
{
    // Multiplying first keeps the milliseconds that a plain integer division would drop: 2345678
    // ticks at 1000000 a second give 2345, then 2.345. The frequency is never zero here, as
    // ProfileTimer::frequency replaces zero with 1000.
    return static_cast<double>(ticks * 1000 / frequency) / 1000;
}

// Bottom-up: the profiler's cost under each node is taken out of its time.
void take_out_lost_time(ProfileNode& node)
{
    std::uint64_t below = 0;
    for (auto& child : node.children) {
        take_out_lost_time(child.second);
        below += child.second.lost_total;
    }
    // With a lost of 5 and children totalling 7, lost_total becomes 12, but only the 7 leave the
    // node's time. The next line stops at zero because the unsigned difference would wrap.
    node.lost_total = node.lost + below;
    node.time = node.time > below ? node.time - below : 0;
}

void set_percent(ProfileNode& node, std::uint64_t whole)
{
    node.percent = whole != 0 ? static_cast<double>(node.time) * 100 / static_cast<double>(whole) : 0;
    for (auto& child : node.children)
        set_percent(child.second, whole);
}

void write_node(std::ostream& out, const std::string& prefix, const char* name, const ProfileNode& node,
                float minimum_percent, std::uint64_t frequency)
{
    const bool shown = node.percent >= minimum_percent;
    if (node.highlighted || shown) {
        const double seconds = seconds_of(node.time, frequency);
        char text[256];
        if (!node.children.empty()) {
            double children_seconds = 0;
            for (const auto& child : node.children)
                children_seconds += seconds_of(child.second.time, frequency);
            const double share = seconds != 0 ? children_seconds / seconds * 100 : 0;
            std::snprintf(text, sizeof text, "%0.2f%%[%0.2f]. time: %0.2f", static_cast<float>(node.percent),
                          static_cast<float>(share), static_cast<float>(seconds));
        } else {
            std::snprintf(text, sizeof text, "%0.2f%%. time: %0.2f", static_cast<float>(node.percent),
                          static_cast<float>(seconds));
        }
        out << prefix << name << ": " << text;
        if (node.count > 0) {
            std::snprintf(text, sizeof text, ". n: %d. average: %0.2f", node.count,
                          static_cast<float>(seconds * 1000 / node.count));
            out << text;
        }
        out << std::endl;
    }
    // A highlighted node deep down has to be reached through nodes that are below the limit, so
    // the walk goes on along its path without writing them.
    if (node.on_highlighted_path || shown)
        for (const auto& child : node.children)
            write_node(out, prefix + "  ", child.first, child.second, minimum_percent, frequency);
}

} // namespace

void profile_report(std::ostream& out, float minimum_percent)
{
    ProfileNode& root = ProfileScope::root();
    for (auto& child : root.children)
        if (child.second.current != nullptr)
            child.second.current->snapshot();
    // Summed after the snapshots, so that running time is included, and before take_out_lost_time
    // shrinks the children's times.
    for (const auto& child : root.children)
        root.time += child.second.time;
    take_out_lost_time(root);
    set_percent(root, root.time);
    // Set by hand, since an empty tree has a whole of zero and would get 0 percent.
    root.percent = 100;

    const std::uint64_t frequency = ProfileTimer::frequency();
    out << "Time lost on profile: " << seconds_of(root.lost_total, frequency) << std::endl;
    write_node(out, "", "all", root, minimum_percent, frequency);
}

void profile_dump(float minimum_percent)
{
    const std::string path = platform::ProgramFolderFiles::process().written_path("profile.log");
    std::ofstream out(platform::native_path(path), std::ios::out | std::ios::trunc);
    profile_report(out, minimum_percent);
}

void profile_reset()
{
    ProfileScope::reset(ProfileScope::root());
    // A fresh count measures the profiler's cost afresh, on the clock of now.
    ProfileScope::recalibrate();
}

} // namespace vantr
