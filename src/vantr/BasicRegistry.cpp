/*
 * Keeps the tables that let a stream name an object or a factory by number after its first
 * appearance. An object reference is an identity, followed at first sight by a factory reference
 * and then by the object's data. write_reference and read_reference handle the first two parts,
 * and their result tells the caller whether data has to follow. Factory numbers are positions in
 * order of appearance, so both sides have to add names in the same order.
 */
#include "vantr/BasicRegistry.h"

#include "vantr/AbstractFactory.h"
#include "vantr/IStream.h"
#include "vantr/InvalidFactoryIdError.h"
#include "vantr/InvalidFactoryNameLengthError.h"
#include "vantr/LogChannel.h"
#include "vantr/OStream.h"
#include "vantr/StreamHandles.h"
#include "vantr/StreamLog.h"

#include <algorithm>

namespace vantr::io {

void BasicRegistry::forget_identities()
{
    m_identities_read.clear();
    m_objects_written.clear();
    // Identity 0 stands for a null object and 1 for an unshared one, so shared objects are
    // numbered from 2.
    m_next_identity = 2;
}

void BasicRegistry::forget_factories()
{
    m_factories_read.clear();
    m_factory_names_read.clear();
    m_factory_ids_written.clear();
}

// True means the caller must write the object's data next. The first shared object gets 2 with its
// factory and data, the next one gets 3, and the first one again is written as a bare 2. False
// also covers a null object and a failed stream.
bool BasicRegistry::write_reference(OStream& stream, const void* object, const std::string& type_name,
                                    bool unshared)
{
    std::uint32_t identity = 0;
    if (object) {
        if (unshared) {
            // All unshared objects carry the same 1 and are never noted, so writing one twice
            // writes its data twice.
            identity = 1;
        } else if (const auto known = m_objects_written.find(object); known != m_objects_written.end()) {
            stream.write_pod4(known->second);
            return false;
        } else {
            identity = m_next_identity;
        }
    }
    stream.write_pod4(identity);
    if (!stream || identity == 0)
        return false;
    if (!write_factory_reference(stream, type_name))
        return false;
    if (identity != 1) {
        // Noted before the data is written, so a cycle back to this object
        // writes its identity alone.
        m_objects_written.emplace(object, identity);
        ++m_next_identity;
    }
    return true;
}

// True means the data follows and the caller has to read it. On false, result holds the object met
// earlier under this identity, or null for a null reference or a failed read.
bool BasicRegistry::read_reference(IStream& stream, Reference& result, std::uint32_t& identity)
{
    result.object = nullptr;
    result.kind = nullptr;
    identity = 0;
    if (!stream.read_pod4(identity) || identity == 0)
        return false;
    if (identity != 1) {
        if (const auto known = m_identities_read.find(identity); known != m_identities_read.end()) {
            result.object = known->second.object;
            result.kind = known->second.kind;
            return false;
        }
    }
    // Read even when the caller has supplied a factory, because the reference lies in the stream
    // ahead of the data. The supplied factory then takes precedence.
    const AbstractFactory* named = read_factory_reference(stream, result.factory == nullptr);
    if (!result.factory)
        result.factory = named;
    return true;
}

void BasicRegistry::note_identity(void* object, const std::type_info& kind, std::uint32_t identity)
{
    // Identity 1 is shared by unrelated objects, so it can never serve to find one again.
    if (identity != 1)
        m_identities_read[identity] = Noted{object, &kind};
}

void BasicRegistry::forget_identity(std::uint32_t identity)
{
    if (identity != 1)
        m_identities_read.erase(identity);
}

// Consumes the identity, and the factory reference where one follows, without noting the identity
// or creating anything. Unlike read_reference, it also returns true for an identity already known.
bool BasicRegistry::read_reference_without_data(IStream& stream)
{
    std::uint32_t identity = 0;
    if (!stream.read_pod4(identity) || identity == 0)
        return false;
    if (identity == 1 || !m_identities_read.contains(identity))
        read_factory_reference(stream, false);
    return static_cast<bool>(stream);
}

void BasicRegistry::relearn_factory_names(std::size_t count, std::string_view data)
{
    // Keeps the first count factories and drops later ones, in both lists alike since they share
    // their indexes. With 5 known and a count of 3, numbers 4 and 5 go, and the next new name
    // becomes 4.
    if (count < m_factory_names_read.size()) {
        m_factories_read.resize(count);
        m_factory_names_read.resize(count);
    }
    // A name comes once in a stream: one known already is other text.
    for (const std::string& name : introduced_names(data))
        if (std::find(m_factory_names_read.begin(), m_factory_names_read.end(), name) == m_factory_names_read.end()) {
            m_factories_read.push_back(find_factory(name));
            m_factory_names_read.push_back(name);
        }
}

bool BasicRegistry::factory_name_like(const std::string& name)
{
    // The search from position 0 with rfind tests for a prefix, so "class " further inside the
    // name does not match.
    return find_factory(name) || name.rfind("class ", 0) == 0 || name == count_type_name();
}

std::uint32_t BasicRegistry::written_factory_id(const std::string& name) const
{
    const auto known = m_factory_ids_written.find(name);
    // 0 is free to mean a name not yet written, since numbers start at 1.
    return known == m_factory_ids_written.end() ? 0 : known->second;
}

std::uint32_t BasicRegistry::add_written_factory(const std::string& name)
{
    // The number follows from the table size, so the name must not be in the table already:
    // emplace would keep the old number while this one is returned.
    const auto id = static_cast<std::uint32_t>(m_factory_ids_written.size() + 1);
    m_factory_ids_written.emplace(name, id);
    return id;
}

const AbstractFactory* BasicRegistry::factory_by_id(IStream& stream, std::uint32_t id) const
{
    const auto count = static_cast<std::uint32_t>(m_factories_read.size());
    // Numbers start at 1, so id 3 is index 2. The result can be null without a stream failure when
    // the name was read but no factory was found for it.
    if (id >= 1 && id <= count)
        return m_factories_read[id - 1];
    io_error_channel().entry() << "Invalid factory id (" << id << ") while loading object. There are " << count
                               << " factories loaded at the time." << std::endl;
    stream.setstate(Stream::failbit, InvalidFactoryIdError(id, count));
    return nullptr;
}

const AbstractFactory* BasicRegistry::read_factory_name(IStream& stream, std::uint32_t length, bool report_missing)
{
    // Checked before the string is made, so a damaged length cannot lead to a huge allocation.
    if (length == 0 || length > kMaxFactoryName) {
        io_error_channel().entry() << "Invalid factory name length (" << length << ")." << std::endl;
        stream.setstate(Stream::failbit, InvalidFactoryNameLengthError(length));
        return nullptr;
    }
    std::string name(length, '\0');
    if (!stream.read_bytes(name.data(), length)) {
        io_error_channel().entry() << "Reading factory name failed." << std::endl;
        return nullptr;
    }
    const AbstractFactory* factory = find_factory(name);
    // Entered even when null, because a missing factory must still take up its number, or later
    // ids would point at the wrong entries.
    m_factories_read.push_back(factory);
    m_factory_names_read.push_back(name);
    if (!factory && report_missing)
        io_warning_channel().entry() << '`' << name << "' factory not found." << std::endl;
    return factory;
}

} // namespace vantr::io
