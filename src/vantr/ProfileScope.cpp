/*
 * Measures time in nested scopes and adds it up in a tree of named nodes, keeping the profiler's
 * own cost apart. Starting a scope makes it g_current and links it to the one before; stopping it
 * restores that one, so scopes must stop in the reverse order of their start. The first start also
 * calibrates the overhead charged for each start.
 */
#include "vantr/ProfileScope.h"

#include "vantr/ProfileNode.h"

namespace vantr {

namespace {

// The process's profile: used by the main thread only.
ProfileScope* g_current = nullptr;
bool g_calibrated = false;
std::uint64_t g_overhead = 0;  // ticks charged for every start

constexpr char kMeasureName[] = "one_profile_time_measure";

} // namespace

ProfileNode& ProfileScope::root()
{
    static ProfileNode node;
    return node;
}

ProfileScope::ProfileScope(const char* name, bool highlight, bool attach_to_root)
    : m_name(name)
{
    m_timer.start();
    start(highlight, attach_to_root);
}

ProfileScope::~ProfileScope()
{
    stop();
}

void ProfileScope::start(bool highlight, bool attach_to_root)
{
    if (m_active)
        return;
    ProfileTimer cost;
    cost.start();
    m_parent = g_current;
    g_current = this;
    // attach_to_root changes only where the node hangs; m_parent is still the scope that was
    // running, which stop must restore.
    ProfileNode& parent_node = m_parent != nullptr && !attach_to_root ? *m_parent->m_node : root();
    m_node = &parent_node.children[m_name];
    m_node->current = this;
    if (!g_calibrated)
        calibrate();
    if (highlight && !m_node->highlighted) {
        m_node->highlighted = true;
        for (ProfileScope* scope = m_parent; scope != nullptr && !scope->m_node->on_highlighted_path;
             scope = scope->m_parent)
            scope->m_node->on_highlighted_path = true;
    }
    ++m_node->count;
    m_active = true;
    m_node->lost += cost.elapsed() + g_overhead;
    // Started last, so the bookkeeping above counts as lost and not as time.
    m_timer.start();
}

// Measures what a scope costs by running a hundred empty ones under the
// first scope of the process.
void ProfileScope::calibrate()
{
    // Set before the loop, since each measured scope calls start, which would otherwise calibrate
    // again without end.
    g_calibrated = true;
    g_overhead = 0;
    ProfileTimer all;
    all.start();
    for (int i = 0; i < 100; ++i)
        ProfileScope measure(kMeasureName);
    const std::uint64_t spent = all.elapsed();
    const std::uint64_t inside = g_current->m_node->children[kMeasureName].lost;
    // The cost the scopes could not record themselves: 5000 ticks spent with 3000 recorded inside
    // give 20 per scope. The test keeps the unsigned difference from wrapping.
    g_overhead = spent > inside ? (spent - inside) / 100 : 0;
}

void ProfileScope::recalibrate()
{
    g_calibrated = false;
}

void ProfileScope::stop()
{
    ProfileTimer cost;
    cost.start();
    if (m_active) {
        m_node->time += m_timer.elapsed();
        m_node->current = nullptr;
        g_current = m_parent;
        m_active = false;
    }
    if (m_node != nullptr)
        m_node->lost += cost.elapsed();
}

void ProfileScope::snapshot()
{
    ProfileTimer cost;
    cost.start();
    if (m_active) {
        m_node->time += m_timer.elapsed();
        for (auto& child : m_node->children)
            if (child.second.current != nullptr)
                child.second.current->snapshot();
        // Restarted, so the ticks just added are not counted again by stop.
        m_timer.start();
    }
    m_node->lost += cost.elapsed();
}

void ProfileScope::reset(ProfileNode& node)
{
    node.time = node.lost_total = node.lost = 0;
    node.percent = 0;
    node.count = 0;
    for (auto& child : node.children)
        reset(child.second);
    if (node.current != nullptr && node.current->m_active) {
        // A scope still running goes on into the new period, so it counts as one start and its
        // timer begins afresh.
        node.count = 1;
        node.current->m_timer.start();
    }
}

} // namespace vantr
