#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

namespace vantr {
class AbstractFactory;
}

namespace vantr::io {

class IStream;
class OStream;

// The tables of identities and factory names of one stream.
class Registry
{
public:
    // What a reference read from a stream denotes.
    struct Reference
    {
        void* object = nullptr;                     // the object noted for a known identity
        const std::type_info* kind = nullptr;       // what the identity was noted as
        const AbstractFactory* factory = nullptr;   // the factory that makes a new one
    };

    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;
    virtual ~Registry();

    // Forgets identities, then factories.
    virtual void reset_all();
    virtual void forget_identities() = 0;
    virtual void forget_factories() = 0;

    // Writes the identity and, when the rest must follow, the factory
    // reference; answers whether the object's data must follow.
    virtual bool write_reference(OStream& stream, const void* object, const std::string& type_name,
                                 bool unshared) = 0;
    // Reads the identity and, when the rest follows, the factory reference;
    // answers whether data follows. A known identity fills in its object.
    virtual bool read_reference(IStream& stream, Reference& result, std::uint32_t& identity) = 0;
    // From now on `identity` denotes `object` (none for a skipped object),
    // noted as a `kind`; identity 1 is never noted.
    virtual void note_identity(void* object, const std::type_info& kind, std::uint32_t identity) = 0;
    // Undoes note_identity when reading the object failed.
    virtual void forget_identity(std::uint32_t identity) = 0;
    // Reads an identity and, for a new one, its factory reference; creates
    // nothing; false for none or a failed read.
    virtual bool read_reference_without_data(IStream& stream) = 0;
    // How many factory names were read: the ids that references know.
    virtual std::size_t factory_names_read() const = 0;
    // After an object's data passed over unread (a damaged record): back to
    // the first `count` names, then the names of known factories that
    // `data` introduces noted in their order, so that the ids of the
    // records after it name what the writer numbered them.
    virtual void relearn_factory_names(std::size_t count, std::string_view data) = 0;
};

} // namespace vantr::io
