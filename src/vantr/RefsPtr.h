#pragma once

#include "vantr/CheckedDeleter.h"
#include "vantr/PtrRefsImpl.h"

#include <type_traits>
#include <utility>

namespace vantr {

// The library's shared-ownership handle: an object pointer and a count block
// shared by every copy; the object goes with the last owning handle.
template <class T>
class RefsPtr
{
public:
    RefsPtr() noexcept = default;
    // A new block owns the object (none for a null object).
    explicit RefsPtr(T* object) { reset(object); }
    // Shares `block`, which must own `object`.
    RefsPtr(T* object, PtrRefs* block) { assign(object, block); }

    RefsPtr(const RefsPtr& other) noexcept : m_object(other.m_object), m_refs(other.m_refs)
    {
        if (m_refs)
            m_refs->add_ref();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefsPtr(const RefsPtr<U>& other) noexcept : m_object(other.get()), m_refs(other.refs())
    {
        if (m_refs)
            m_refs->add_ref();
    }
    RefsPtr(RefsPtr&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr)), m_refs(std::exchange(other.m_refs, nullptr))
    {
    }
    RefsPtr& operator=(RefsPtr other) noexcept
    {
        swap(other);
        return *this;
    }
    ~RefsPtr() { reset(); }

    // Lets go of the object; answers the use count left (0 for an empty handle).
    int reset() noexcept
    {
        PtrRefs* refs = std::exchange(m_refs, nullptr);
        m_object = nullptr;
        return refs ? refs->release() : 0;
    }
    // Owns `object` through a new block.
    void reset(T* object) { assign(object, nullptr); }

    // Takes `object` with `block` (one more use), or with a new block when
    // none is given. Assigning the current object again changes nothing.
    void assign(T* object, PtrRefs* block)
    {
        if (object == m_object)
            return;
        reset();
        if (!object)
            return;
        if (block) {
            block->add_ref();
        } else {
            try {
                block = new PtrRefsImpl<T*, CheckedDeleter<T>>(object, 1, 1);
            } catch (...) {
                CheckedDeleter<T>()(object);
                throw;
            }
        }
        m_object = object;
        m_refs = block;
    }

    void swap(RefsPtr& other) noexcept
    {
        std::swap(m_object, other.m_object);
        std::swap(m_refs, other.m_refs);
    }

    T* get() const noexcept { return m_object; }
    PtrRefs* refs() const noexcept { return m_refs; }
    std::int32_t use_count() const noexcept { return m_refs ? m_refs->use_count : 0; }
    std::add_lvalue_reference_t<T> operator*() const noexcept { return *m_object; }
    T* operator->() const noexcept { return m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

private:
    T* m_object = nullptr;
    PtrRefs* m_refs = nullptr;
};

} // namespace vantr
