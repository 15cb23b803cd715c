/*
 * Keeps a list of serialized document states and an iterator to the one shown. While that iterator
 * is at the end, the present state is not taken to be in the list, so the first undo records it
 * before stepping back.
 */
#include "gui/editor/DocWithUndo.h"

#include "vantr/IStream.h"
#include "vantr/LogChannel.h"
#include "vantr/OStream.h"

#include <iterator>

namespace vantr {

namespace {

// Every recorded and undone snapshot is one line, to trace lost edits.
const LogChannel g_undo_log("UndoBug", LogChannel::kInfo, 0);

} // namespace

void DocWithUndo::save_state()
{
    log_text(g_undo_log, "DocWithUndo::save_state()");
    if (current == snapshots.end()) {
        auto buffer = std::make_shared<io::MemBuf>();
        io::OStream stream(buffer.get());
        write_state(stream);
        snapshots.push_back(std::move(buffer));
    } else {
        // The shown snapshot stays as the state before the coming change.
        snapshots.erase(std::next(current), snapshots.end());
        // Back to the end, since the coming change makes the document newer than the list.
        current = snapshots.end();
    }
    if (snapshots.size() > kMaxSnapshots)
        snapshots.pop_front();
}

void DocWithUndo::undo_state()
{
    log_text(g_undo_log, "DocWithUndo::undo_state()");
    if (current == snapshots.end()) {
        save_state();
        // With A and B recorded and C on screen, the list is now A, B, C, so the second from the
        // end is B, and C can be redone.
        current = std::prev(snapshots.end(), 2);
    } else {
        --current;
    }
    read_current();
}

void DocWithUndo::redo_state()
{
    ++current;
    read_current();
}

bool DocWithUndo::can_undo() const
{
    return !snapshots.empty() && snapshots.begin() != Snapshots::const_iterator(current);
}

bool DocWithUndo::can_redo() const
{
    return current != snapshots.end() && std::next(current) != snapshots.end();
}

void DocWithUndo::read_current()
{
    io::MemBuf& buffer = **current;
    // A snapshot can be read more than once, so reading restarts at its beginning.
    buffer.pubseekpos(0, std::ios_base::in);
    io::IStream stream(&buffer);
    read_state(stream);
}

} // namespace vantr
