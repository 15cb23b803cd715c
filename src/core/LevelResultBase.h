/*
 * Holds the player and level names of a play, set through the constructor or read and open to
 * callers only as const references, and overrides the stream pair inherited through PlayResultI.
 */
#pragma once

#include "core/PlayResultI.h"
#include "vantr/InternedString.h"

#include <string>

namespace vantr::game::core {

// One play of a level by a player.
class LevelResultBase : public PlayResultI
{
public:
    LevelResultBase() = default;
    LevelResultBase(const std::string& player_name, const std::string& level_id);

    const InternedString& player_name() const { return m_player_name; }
    const InternedString& level_id() const { return m_level_id; }

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

private:
    InternedString m_player_name;
    InternedString m_level_id;
};

} // namespace vantr::game::core
