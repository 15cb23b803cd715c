#pragma once

#include "vantr/PtrRefsData.h"

namespace vantr {

// The abstract count block of a shared-ownership handle. Counted without
// atomic operations: a block and its handles belong to one thread.
class PtrRefs : public PtrRefsData
{
public:
    PtrRefs(std::int32_t use, std::int32_t total) noexcept;
    PtrRefs(const PtrRefs&) = delete;
    PtrRefs& operator=(const PtrRefs&) = delete;

    // Deletes the owned object.
    virtual void dispose() noexcept = 0;
    // Deletes the block itself.
    virtual void destroy() noexcept;
    // The address of the complete object owned; none once disposed.
    virtual const void* owned() const noexcept = 0;
    virtual ~PtrRefs();

    void add_ref() noexcept;
    // Drops one use (disposing the object at 0 or less) and one total count
    // (destroying the block at 0 or less); answers the use count left.
    std::int32_t release() noexcept;

    // The block whose use count lives at `use_count_address`.
    static PtrRefs* from_use_count(std::int32_t* use_count_address) noexcept;
};

} // namespace vantr
