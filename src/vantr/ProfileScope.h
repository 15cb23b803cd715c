#pragma once

#include "vantr/ProfileTimer.h"

#include <iosfwd>

namespace vantr {

struct ProfileNode;

// A named span of wall-clock time, counted into the profile tree under the
// scope that runs around it (or under the root). Scopes live on the stack
// of the main thread and end in the reverse order of their starts.
class ProfileScope
{
public:
    // `name` must outlive the process's profile (a string literal): nodes
    // are told apart by its address. A highlighted node is always reported.
    explicit ProfileScope(const char* name, bool highlight = false, bool attach_to_root = false);
    ~ProfileScope();
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

    // Starts counting (ignored while active).
    void start(bool highlight, bool attach_to_root);
    // Stops counting.
    void stop();

    // The root of the process's profile tree.
    static ProfileNode& root();

private:
    friend void profile_report(std::ostream& out, float minimum_percent);
    friend void profile_reset();
    // Adds the time run so far to the node (and to running scopes below it)
    // and restarts the count.
    void snapshot();
    // Clears the counts of a subtree; highlights stay, and scopes that run
    // now count once and start over.
    static void reset(ProfileNode& node);
    static void calibrate();
    // Has the next scope that starts measure the profiler's cost again.
    static void recalibrate();

    ProfileNode* m_node = nullptr;
    ProfileScope* m_parent = nullptr;
    ProfileTimer m_timer;
    const char* m_name;
    bool m_active = false;
};

} // namespace vantr
