#pragma once

#include "vantr/AbstractFactory.h"

#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace vantr {

// The copies made during one copying operation, by source object, so that
// shared objects stay shared and cycles close. Contexts nest: each becomes
// current while it lives and gives the place back to the one before.
class CopyContext
{
public:
    CopyContext() noexcept;
    ~CopyContext();
    CopyContext(const CopyContext&) = delete;
    CopyContext& operator=(const CopyContext&) = delete;

    static CopyContext* current() noexcept;

    // The copy made of `source` in this context, or none.
    void* find(const void* source) const;
    void add(const void* source, void* copy);
    void remove(const void* source) noexcept;

private:
    CopyContext* m_previous;
    std::unordered_map<const void*, void*> m_copies;
};

// Copies the object (the address of its complete object) through the factory
// registered under the name `type_name` gives; the copy already made in the
// current context when there is one. Throws FactoryExc when no factory or no
// storage is to be had.
void* copy_by_factory(const void* object, const std::function<std::string()>& type_name);

// Copies `object` as an object of its dynamic class.
template <class T>
T* copy_by_factory(const T* object)
{
    if (!object)
        return nullptr;
    if constexpr (std::is_polymorphic_v<T>) {
        const void* whole = dynamic_cast<const void*>(object);
        void* copy = copy_by_factory(whole, [object] { return AbstractFactory::name_for_message(typeid(*object)); });
        // The copy is of the source's dynamic class, so its T part lies at
        // the same offset from the start as the source's.
        const auto offset = reinterpret_cast<const char*>(object) - static_cast<const char*>(whole);
        return reinterpret_cast<T*>(static_cast<char*>(copy) + offset);
    } else {
        return static_cast<T*>(copy_by_factory(object, [] { return AbstractFactory::name_for_message(typeid(T)); }));
    }
}

} // namespace vantr
