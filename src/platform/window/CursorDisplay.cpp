#include "platform/window/CursorDisplay.h"

#include "platform/window/Cursor.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<int> g_count{0};

// The shape on show goes up again, which applies the counter to the pointer.
void apply() { Cursor::show(Cursor::shown()); }

} // namespace

int CursorDisplay::show(bool show)
{
    const int before = g_count.load();
    const int after = show ? before + 1 : before - 1;
    g_count.store(after);
    if ((before >= 0) != (after >= 0))
        apply();
    return after;
}

int CursorDisplay::count() { return g_count.load(); }

void CursorDisplay::reset()
{
    const bool was_visible = visible();
    g_count.store(0);
    if (!was_visible)
        apply();
}

} // namespace platform
