/*
 * Holds an object through a shared pointer, so disposing the block drops one owner and deletes the
 * object only if that was the last.
 */
#include "vantr/SharedPtrRefs.h"

namespace vantr {

SharedPtrRefs::SharedPtrRefs(std::shared_ptr<void> owner, const void* owned, std::int32_t use,
                             std::int32_t total) noexcept
    : PtrRefs(use, total), m_owner(std::move(owner)), m_owned(owned)
{
}

void SharedPtrRefs::dispose() noexcept
{
    m_owner.reset();
    m_owned = nullptr;
}

const void* SharedPtrRefs::owned() const noexcept
{
    return m_owned;
}

} // namespace vantr
