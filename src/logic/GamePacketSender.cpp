/*
 * Delivers each action at once to the subscribers of its id, in the order they joined. A running
 * send() keeps its next position in m_cursors, where unsubscribe() can reach it and move it off an
 * entry about to be erased. That shared list of cursors is what lets handlers change the lists
 * during a delivery.
 */
#include "logic/GamePacketSender.h"

#include "vantr/Expect.h"

#include <string>

namespace vantr::game::logic {

namespace {
constexpr int kSenderDestroyed = 43;
}

GamePacketSender::~GamePacketSender()
{
    GameAction last(kSenderDestroyed);
    send(last);
}

bool GamePacketSender::valid(int id)
{
    if (id >= 0 && id < GameAction::kIdCount)
        return true;
    expect_failed(("game action id " + std::to_string(id) + " outside 0..57").c_str());
    return false;
}

GamePacketSender::Connection GamePacketSender::subscribe(int id, Handler handler)
{
    if (!valid(id))
        return {};
    const std::uint64_t serial = m_next_serial++;
    m_lists[std::size_t(id)].push_back({serial, std::move(handler)});
    return {id, serial};
}

void GamePacketSender::unsubscribe(const Connection& connection)
{
    if (connection.id < 0 || connection.id >= GameAction::kIdCount)
        return;
    List& list = m_lists[std::size_t(connection.id)];
    auto found = list.begin();
    while (found != list.end() && found->serial != connection.serial)
        ++found;
    if (found == list.end())
        return;  // already gone
    // Erasing from a std::list invalidates only iterators to the erased entry, so only the cursors
    // resting on it must step on. Nested sends of one id can leave several there.
    for (Cursor& cursor : m_cursors)
        if (cursor.id == connection.id && cursor.next == found)
            ++cursor.next;
    list.erase(found);
}

void GamePacketSender::send(GameAction& action)
{
    if (!valid(action.id))
        return;
    List& list = m_lists[std::size_t(action.id)];
    m_cursors.push_back({action.id, list.begin()});
    // An index, not a reference: a nested send() may reallocate m_cursors.
    const std::size_t depth = m_cursors.size() - 1;
    struct Pop
    {
        std::vector<Cursor>& cursors;
        ~Pop() { cursors.pop_back(); }
    } pop{m_cursors};
    while (m_cursors[depth].next != list.end()) {
        const List::iterator current = m_cursors[depth].next;
        ++m_cursors[depth].next;
        // A copy: the handler may unsubscribe itself while it runs.
        const Handler handler = current->handler;
        handler(action);
    }
}

} // namespace vantr::game::logic
