#include "vantr/BoostRegistry.h"

namespace vantr::io::stream {

BoostRegistry::~BoostRegistry()
{
    // Emptied through a moved-out table: releasing an object may reach back.
    auto entries = std::move(m_entries);
    for (const auto& [object, block] : m_counts_made)
        forget_block(block);
}

void BoostRegistry::set(std::shared_ptr<void> shared, const RefsPtr<void>& refs)
{
    Entry& entry = m_entries[shared.get()];
    entry.shared = std::move(shared);
    if (!entry.refs)
        entry.refs = refs;
}

RefsPtr<void> BoostRegistry::find_refs(const void* object) const
{
    const auto found = m_entries.find(object);
    return found == m_entries.end() ? RefsPtr<void>() : found->second.refs;
}

std::shared_ptr<void> BoostRegistry::find_shared(const void* object) const
{
    const auto found = m_entries.find(object);
    return found == m_entries.end() ? std::shared_ptr<void>() : found->second.shared;
}

} // namespace vantr::io::stream

namespace vantr::io::stream {

const PtrRefs* BoostRegistry::counted_by(const void* object) const
{
    const auto found = m_counts_made.find(object);
    if (found == m_counts_made.end() || found->second->owned() == nullptr)
        return nullptr;  // that object is gone, and the address may be a new one's
    return found->second;
}

void BoostRegistry::set_counted_by(const void* object, PtrRefs* block)
{
    // The table keeps the block (not the object) alive, to see whether the
    // object it owned is gone.
    ++block->total_count;
    PtrRefs*& slot = m_counts_made[object];
    if (slot)
        forget_block(slot);
    slot = block;
}

void BoostRegistry::forget_block(PtrRefs* block) noexcept
{
    if (--block->total_count <= 0)
        block->destroy();
}

} // namespace vantr::io::stream
