#pragma once

#include "logic/GamePacketClient.h"
#include "logic/Obj.h"

namespace vantr::game::logic {

class GameAction;

// The bonus for a level finished without a tip: it counts the tips (action
// 16) and, asked for its prize at the level's end (35), pays the level's
// prize when none was used. A level without the bonus removes it at once.
class BonusWithoutTips : public Obj
{
public:
    BonusWithoutTips() = default;
    // Copies the count; the copy subscribes when it joins a game.
    BonusWithoutTips(const BonusWithoutTips& other) : Obj(other), m_tips_used(other.m_tips_used) {}

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    void on_added() override;
    void on_restored() override;

    int tips_used() const { return m_tips_used; }

private:
    void connect();
    void on_prize_query(GameAction& action);

    GamePacketClient m_packet_client;
    int m_tips_used = 0;
};

} // namespace vantr::game::logic
