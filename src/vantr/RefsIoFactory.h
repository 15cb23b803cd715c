#pragma once

#include "vantr/AbstractFactory.h"
#include "vantr/CheckedDeleter.h"
#include "vantr/FactoryExc.h"
#include "vantr/PtrRefsImpl.h"

#include <new>

namespace vantr {

// Makes the count block of a RefsPtr<T> read from a stream. A temporary,
// never registered: it lives while one handle is read, and the block it
// makes owns the object read just before.
template <class T>
class RefsIoFactory final : public AbstractFactory
{
public:
    using Block = PtrRefsImpl<T*, CheckedDeleter<T>>;

    explicit RefsIoFactory(T* object) noexcept : m_object(object) {}

    void* allocate() const override { return ::operator new(sizeof(Block)); }

    void deallocate(void* storage) const noexcept override { ::operator delete(storage); }

    // `object` is the address of the use count of a block this factory made,
    // whose count could not be read; the block goes, but not the object it
    // was to own: the handle reader still answers for that one (it may be
    // the object whose data is being read).
    void destroy(void* object) const override
    {
        if (!object)
            return;
        auto* block = static_cast<Block*>(PtrRefs::from_use_count(static_cast<std::int32_t*>(object)));
        block->detach();
        block->use_count = 0;  // no handle has it yet: what was read there is no count
        block->release();
        m_gave_back = true;
    }

    // A new block with both counts 0 that owns the object; answers the
    // address of its use count, where the count read from the stream lands.
    void* create_obj() const override
    {
        auto* block = new Block(m_object, 0, 0);
        return &block->use_count;
    }

    std::size_t object_size() const noexcept override { return sizeof(std::int32_t); }

    // Count blocks of every class are alike to a stream.
    const std::type_info& value_kind() const noexcept override { return typeid(PtrRefs); }

    void uninitialized_copy(void*, const void*) const override
    {
        throw_factory_exception("v::Factory::uninitialized_copy(): The factory does not support this method.");
    }

    // Whether a block was given back without its count.
    bool gave_back() const noexcept { return m_gave_back; }

private:
    T* m_object;
    mutable bool m_gave_back = false;
};

} // namespace vantr
