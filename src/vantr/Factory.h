#pragma once

#include "vantr/AbstractFactory.h"

#include <new>
#include <string>
#include <type_traits>

namespace vantr {

namespace io {
class Object;
}

// The factory of a class written to object streams or copied by factory.
// A global instance per class registers it under "class " + its qualified
// name (such as "vantr::game::logic::Mission") before the program starts.
template <class T, int Variant = 3>
class Factory final : public AbstractFactory
{
public:
    explicit Factory(std::string_view qualified_name)
    {
        register_as("class " + std::string(qualified_name), &typeid(T));
    }
    ~Factory() override = default;

    void* allocate() const override
    {
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            return ::operator new(sizeof(T), std::align_val_t(alignof(T)));
        else
            return ::operator new(sizeof(T));
    }

    void deallocate(void* storage) const noexcept override
    {
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            ::operator delete(storage, std::align_val_t(alignof(T)));
        else
            ::operator delete(storage);
    }

    void destroy(void* object) const override { delete static_cast<T*>(object); }

    void* create_obj() const override { return new T(); }

    void uninitialized_copy(void* storage, const void* source) const override
    {
        if (storage)
            ::new (storage) T(*static_cast<const T*>(source));
    }

    std::size_t object_size() const noexcept override { return sizeof(T); }

    io::Object* as_object(void* created) const noexcept override
    {
        if constexpr (std::is_base_of_v<io::Object, T>)
            return static_cast<T*>(created);
        else
            return nullptr;
    }
};

} // namespace vantr
