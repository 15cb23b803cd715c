#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>

namespace vantr {

namespace io {
class Object;
}

// Creates, destroys and copies objects of one class; found by the class's
// type name ("class " and the qualified name). Object streams create again
// by that name the objects they read.
class AbstractFactory
{
public:
    AbstractFactory() = default;
    AbstractFactory(const AbstractFactory&) = delete;
    AbstractFactory& operator=(const AbstractFactory&) = delete;
    // A registered factory gives its name back to the factory it hid, or
    // removes it from the table.
    virtual ~AbstractFactory();

    // Raw storage for one object, or none.
    virtual void* allocate() const = 0;
    // Destroys and frees an object made here; nothing for none.
    virtual void destroy(void* object) const = 0;
    // A new default-constructed object.
    virtual void* create_obj() const = 0;
    // Constructs in `storage` (from allocate) a copy of `source`.
    virtual void uninitialized_copy(void* storage, const void* source) const = 0;
    // Frees storage from allocate that holds no object.
    virtual void deallocate(void* storage) const noexcept = 0;
    // Bytes at the address create_obj answers (what a shared value may fill).
    virtual std::size_t object_size() const noexcept = 0;
    // What the shared values made by create_obj are noted as in a stream;
    // a later reference read with another factory must be of the same kind.
    virtual const std::type_info& value_kind() const noexcept { return typeid(*this); }
    // The stream object made by create_obj, or none when the class is not one.
    virtual io::Object* as_object(void* created) const noexcept;

    const std::string& name() const noexcept { return m_name; }

    // Enters this factory in the name table under `name`, hiding the one
    // registered there before; `type` (may be null) is the class it makes,
    // whose type name becomes `name`.
    void register_as(std::string name, const std::type_info* type);

    // The type name registered for a class, or an empty text.
    static const std::string& type_name(const std::type_info& type);
    // The registered type name, else one made from the compiler's name of the
    // class: for messages about classes that were never registered.
    static std::string name_for_message(const std::type_info& type);

private:
    std::string m_name;
    const AbstractFactory* m_hidden = nullptr;
    const std::type_info* m_type = nullptr;
};

// The factory registered under `name`, else under the name with the long
// namespace forms replaced by their short ones; none when neither exists.
const AbstractFactory* find_factory(std::string_view name);

} // namespace vantr
