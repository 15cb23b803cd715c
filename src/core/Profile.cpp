/*
 * Streams a player's name and properties. Reading mirrors writing: a four-byte version, the name,
 * a count, then a key and an object for each property, so a change to one method needs the same
 * change in the other.
 */
#include "core/Profile.h"

#include "logic/ListCount.h"
#include "vantr/Factory.h"
#include "vantr/StreamHandles.h"

#include <utility>

namespace vantr::game::core {

namespace {

const Factory<Profile> g_factory("vantr::game::core::Profile");

// The least a property takes in the stream: a key length and an object identity.
constexpr std::size_t kPropertyBytes = 8;

} // namespace

Profile::Profile(std::string name) : m_name(std::move(name))
{
}

void Profile::write(io::OStream& stream) const
{
    stream.write_pod4(std::int32_t{0});
    io::write_string(stream, m_name);
    logic::write_list_count(stream, m_properties.size());
    for (const auto& [key, value] : m_properties) {
        io::write_string(stream, key);
        io::write_handle(stream, value);
    }
}

void Profile::read(io::IStream& stream)
{
    std::int32_t version = 0;
    stream.read_pod4(version);
    io::read_string(stream, m_name);
    m_properties.clear();
    std::uint32_t count = 0;
    // The old properties are already gone here, so a bad count leaves the profile with its name
    // and no properties.
    if (!logic::read_list_count(stream, count, kPropertyBytes))
        return;
    for (std::uint32_t i = 0; i < count && stream; ++i) {
        std::string key;
        io::read_string(stream, key);
        std::shared_ptr<ProfileProperty> value;
        io::read_handle(stream, value);
        // A pair is kept only when both halves were read.
        if (stream)
            m_properties[key] = value;
    }
}

} // namespace vantr::game::core
