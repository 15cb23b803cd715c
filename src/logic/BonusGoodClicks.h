#pragma once

#include "logic/GamePacketClient.h"
#include "logic/Obj.h"

namespace vantr::game::logic {

class GameAction;

// The bonus for few bad clicks: it counts them (action 23) and, asked for
// its prize at the level's end (34), pays the prize of the lowest bad-click
// limit the count stays within. A level without the bonus removes it at once.
class BonusGoodClicks : public Obj
{
public:
    BonusGoodClicks() = default;
    // Copies the count; the copy subscribes when it joins a game.
    BonusGoodClicks(const BonusGoodClicks& other) : Obj(other), m_bad_clicks(other.m_bad_clicks) {}

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    void on_added() override;
    void on_restored() override;

    int bad_clicks() const { return m_bad_clicks; }

private:
    void connect();
    void on_prize_query(GameAction& action);

    GamePacketClient m_packet_client;
    int m_bad_clicks = 0;
};

} // namespace vantr::game::logic
