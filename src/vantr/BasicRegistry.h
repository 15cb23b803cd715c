#pragma once

#include "vantr/Registry.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vantr::io {

// The tables behind both factory-reference layouts. Identities written are
// drawn from a counter per stream (2, 3, ...), so the bytes of a stream do
// not depend on where its objects live in memory.
class BasicRegistry : public Registry
{
public:
    // Names of factories are 1 to kMaxFactoryName bytes long.
    static constexpr std::uint32_t kMaxFactoryName = 4096;

    void forget_identities() override;
    void forget_factories() override;
    bool write_reference(OStream& stream, const void* object, const std::string& type_name, bool unshared) override;
    bool read_reference(IStream& stream, Reference& result, std::uint32_t& identity) override;
    void note_identity(void* object, const std::type_info& kind, std::uint32_t identity) override;
    void forget_identity(std::uint32_t identity) override;
    bool read_reference_without_data(IStream& stream) override;
    std::size_t factory_names_read() const override { return m_factory_names_read.size(); }
    void relearn_factory_names(std::size_t count, std::string_view data) override;

    // Writes the factory reference of `name`; false when the stream failed.
    virtual bool write_factory_reference(OStream& stream, const std::string& name) = 0;
    // Reads a factory reference: the factory, or none (unknown name or failure).
    virtual const AbstractFactory* read_factory_reference(IStream& stream, bool report_missing) = 0;

protected:
    // The id a name written gets: known, or 0 for a new name.
    std::uint32_t written_factory_id(const std::string& name) const;
    // Records a new name as written; answers its id.
    std::uint32_t add_written_factory(const std::string& name);
    // The factory of an id read; an id outside the table fails the stream.
    const AbstractFactory* factory_by_id(IStream& stream, std::uint32_t id) const;
    // Reads a factory name of `length` bytes and appends its factory (or
    // none) to the table.
    const AbstractFactory* read_factory_name(IStream& stream, std::uint32_t length, bool report_missing);
    // The factory names that data of this layout introduces, in order: the
    // names of known factories, of handles' counts, and others spelled as
    // type names ("class " and the name), so that a class this program
    // lacks keeps its number.
    virtual std::vector<std::string> introduced_names(std::string_view data) const = 0;
    // Whether a name read where a factory's name may stand is one.
    static bool factory_name_like(const std::string& name);

private:
    struct Noted
    {
        void* object;
        const std::type_info* kind;
    };

    std::unordered_map<std::uint32_t, Noted> m_identities_read;
    std::vector<const AbstractFactory*> m_factories_read;
    std::vector<std::string> m_factory_names_read;  // by the same ids
    std::unordered_map<const void*, std::uint32_t> m_objects_written;
    std::uint32_t m_next_identity = 2;
    std::unordered_map<std::string, std::uint32_t> m_factory_ids_written;
};

} // namespace vantr::io
