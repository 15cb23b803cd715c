#pragma once

#include "vantr/MemBuf.h"

#include <cstddef>
#include <list>
#include <memory>

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr {

// Undo and redo by whole snapshots: before each change the document writes
// itself into a memory buffer; undo and redo read an earlier or later one
// back. A document that shows an earlier snapshot keeps it as the state
// before the next change and forgets the later ones.
class DocWithUndo
{
public:
    // The history keeps this many snapshots; older ones are dropped.
    static constexpr std::size_t kMaxSnapshots = 1000;

    virtual ~DocWithUndo() = default;

    // Records the present state, before a change.
    void save_state();
    // Only when can_undo.
    void undo_state();
    // Only when can_redo.
    void redo_state();
    bool can_undo() const;
    bool can_redo() const;
    std::size_t snapshot_count() const { return snapshots.size(); }

protected:
    virtual void write_state(io::OStream& stream) const = 0;
    virtual void read_state(io::IStream& stream) = 0;

private:
    using Snapshots = std::list<std::shared_ptr<io::MemBuf>>;

    void read_current();

    Snapshots snapshots;
    // The end: the present state is newer than every snapshot.
    Snapshots::iterator current = snapshots.end();
};

} // namespace vantr
