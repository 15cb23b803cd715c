#pragma once

#include "logic/GamePacketSender.h"

#include <vector>

namespace vantr::game::logic {

// The subscriber side of the dispatcher, kept by logic objects: its
// connections go with it, or when the dispatcher announces its end.
class GamePacketClient
{
public:
    GamePacketClient() = default;
    // A client of `sender` that does not follow its end.
    explicit GamePacketClient(GamePacketSender* sender) : m_sender(sender) {}
    ~GamePacketClient() { disconnect_all(); }
    GamePacketClient(const GamePacketClient&) = delete;
    GamePacketClient& operator=(const GamePacketClient&) = delete;

    // Takes the dispatcher and drops every connection when it ends.
    void set_sender(GamePacketSender* sender);
    GamePacketSender* sender() const { return m_sender; }

    void connect(int id, GamePacketSender::Handler handler);
    void send(GameAction& action) const;
    void disconnect_all();

private:
    GamePacketSender* m_sender = nullptr;
    std::vector<GamePacketSender::Connection> m_connections;
};

} // namespace vantr::game::logic
