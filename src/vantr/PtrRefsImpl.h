#pragma once

#include "vantr/PtrRefs.h"

#include <type_traits>
#include <utility>

namespace vantr {

template <class P, class D>
class PtrRefsImpl;

// The count block that owns one object and deletes it with its deleter.
template <class T, class D>
class PtrRefsImpl<T*, D> final : public PtrRefs
{
public:
    PtrRefsImpl(T* object, std::int32_t use, std::int32_t total) noexcept
        : PtrRefs(use, total), m_object(object)
    {
    }

    void dispose() noexcept override
    {
        if (m_object)
            m_deleter(m_object);
        m_object = nullptr;
    }

    const void* owned() const noexcept override
    {
        if constexpr (std::is_polymorphic_v<T>)
            return m_object ? dynamic_cast<const void*>(m_object) : nullptr;
        else
            return m_object;
    }

    T* object() const noexcept { return m_object; }
    // Gives up the object without deleting it.
    T* detach() noexcept { return std::exchange(m_object, nullptr); }

private:
    T* m_object;
    [[no_unique_address]] D m_deleter;
};

} // namespace vantr
