/*
 * Streams the two names behind a four-byte version number, and reads them back only when that
 * version is 0.
 */
#include "core/LevelResultBase.h"

#include "vantr/IStream.h"
#include "vantr/OStream.h"

namespace vantr::game::core {

LevelResultBase::LevelResultBase(const std::string& player_name, const std::string& level_id)
    : m_player_name(player_name), m_level_id(level_id)
{
}

void LevelResultBase::write(io::OStream& stream) const
{
    stream.write_pod4(std::int32_t{0});
    io::write_interned(stream, m_player_name);
    io::write_interned(stream, m_level_id);
}

void LevelResultBase::read(io::IStream& stream)
{
    std::int32_t version = -1;
    stream.read_pod4(version);
    // With another version both names keep their values and the stream stands right after the
    // number.
    if (version != 0)
        return;
    io::read_interned(stream, m_player_name);
    io::read_interned(stream, m_level_id);
}

} // namespace vantr::game::core
