#pragma once

#include "vantr/RefsPtr.h"

#include <memory>
#include <unordered_map>

namespace vantr::io::stream {

// For each object a stream read or wrote as a standard shared pointer: the
// library handle of its record and the one shared pointer the stream gives
// out. Deleting the registry lets go of both. It lives as long as the
// stream's identities.
class BoostRegistry
{
public:
    BoostRegistry() = default;
    BoostRegistry(const BoostRegistry&) = delete;
    BoostRegistry& operator=(const BoostRegistry&) = delete;
    virtual ~BoostRegistry();

    // Records both for the object: the shared pointer replaces the one
    // recorded, the handle is kept from the first time.
    void set(std::shared_ptr<void> shared, const RefsPtr<void>& refs);
    // Copies of what is recorded for the object; empty when nothing is.
    RefsPtr<void> find_refs(const void* object) const;
    std::shared_ptr<void> find_shared(const void* object) const;

    // The count block a handle read from the stream made for the object, so
    // that a damaged stream cannot give one object two owning blocks.
    const PtrRefs* counted_by(const void* object) const;
    void set_counted_by(const void* object, PtrRefs* block);

private:
    static void forget_block(PtrRefs* block) noexcept;

    struct Entry
    {
        RefsPtr<void> refs;
        std::shared_ptr<void> shared;
    };

    std::unordered_map<const void*, Entry> m_entries;
    std::unordered_map<const void*, PtrRefs*> m_counts_made;
};

} // namespace vantr::io::stream
