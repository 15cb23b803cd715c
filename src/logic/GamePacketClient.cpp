/*
 * Keeps a client's subscriptions together so that they can all be dropped at once. Without a
 * sender, connecting or sending is a failed expectation and does nothing more.
 */
#include "logic/GamePacketClient.h"

#include "vantr/Expect.h"

namespace vantr::game::logic {

namespace {
constexpr int kSenderDestroyed = 43;
}

void GamePacketClient::set_sender(GamePacketSender* sender)
{
    m_sender = sender;
    connect(kSenderDestroyed, [this](GameAction&) { disconnect_all(); });
}

void GamePacketClient::connect(int id, GamePacketSender::Handler handler)
{
    if (!VANTR_EXPECT(m_sender))
        return;
    m_connections.push_back(m_sender->subscribe(id, std::move(handler)));
}

void GamePacketClient::send(GameAction& action) const
{
    if (!VANTR_EXPECT(m_sender))
        return;
    m_sender->send(action);
}

void GamePacketClient::disconnect_all()
{
    // After the 43 handler has cleared the sender, the destructor's call stops here and leaves the
    // ended dispatcher alone.
    if (!m_sender)
        return;
    // Taken first: an unsubscribe may run this client's own 43 handler chain.
    const std::vector<GamePacketSender::Connection> connections = std::move(m_connections);
    m_connections.clear();
    for (const GamePacketSender::Connection& connection : connections)
        m_sender->unsubscribe(connection);
    m_sender = nullptr;
}

} // namespace vantr::game::logic
