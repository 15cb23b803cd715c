#pragma once

#include "vantr/PtrRefs.h"

#include <memory>

namespace vantr {

// A count block that owns a standard shared pointer instead of the object:
// a handle made for an object owned by shared pointers, so that the object
// is deleted once, after the last owner of either kind.
class SharedPtrRefs final : public PtrRefs
{
public:
    // `owned` is the address of the complete object `owner` keeps.
    SharedPtrRefs(std::shared_ptr<void> owner, const void* owned, std::int32_t use, std::int32_t total) noexcept;

    void dispose() noexcept override;
    const void* owned() const noexcept override;

private:
    std::shared_ptr<void> m_owner;
    const void* m_owned;
};

} // namespace vantr
