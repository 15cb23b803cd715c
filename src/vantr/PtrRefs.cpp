#include "vantr/PtrRefs.h"

namespace vantr {

PtrRefs::PtrRefs(std::int32_t use, std::int32_t total) noexcept : PtrRefsData{use, total} {}

PtrRefs::~PtrRefs() = default;

void PtrRefs::destroy() noexcept
{
    delete this;
}

void PtrRefs::add_ref() noexcept
{
    ++use_count;
    ++total_count;
}

std::int32_t PtrRefs::release() noexcept
{
    const std::int32_t uses = --use_count;
    if (uses <= 0)
        dispose();
    if (--total_count <= 0)
        destroy();
    return uses;
}

PtrRefs* PtrRefs::from_use_count(std::int32_t* use_count_address) noexcept
{
    // The use count is the first member of the standard-layout count record,
    // so its address is the record's address.
    return static_cast<PtrRefs*>(reinterpret_cast<PtrRefsData*>(use_count_address));
}

} // namespace vantr
