#pragma once

#include "logic/GameAction.h"

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <vector>

namespace vantr::game::logic {

// The session's dispatcher of game actions: one subscriber list per id.
// Handlers may leave or join any list, and send further actions, while an
// action is being delivered; every delivery resumes where it was.
class GamePacketSender
{
public:
    using Handler = std::function<void(GameAction&)>;

    // The handle of one subscription; unsubscribing it twice does nothing.
    struct Connection
    {
        int id = -1;
        std::uint64_t serial = 0;
    };

    GamePacketSender() = default;
    // Announces its end (action 43) so clients drop their connections.
    ~GamePacketSender();
    GamePacketSender(const GamePacketSender&) = delete;
    GamePacketSender& operator=(const GamePacketSender&) = delete;

    // Appends the handler to the list of `id`; an id outside 0..57 is
    // refused (logged) and gives a connection that names nothing.
    Connection subscribe(int id, Handler handler);
    void unsubscribe(const Connection& connection);
    // Calls the handlers of the action's id in order; a handler's exception
    // ends the delivery and reaches the caller.
    void send(GameAction& action);

private:
    struct Entry
    {
        std::uint64_t serial;
        Handler handler;
    };
    using List = std::list<Entry>;
    struct Cursor
    {
        int id;
        List::iterator next;
    };

    static bool valid(int id);

    std::array<List, GameAction::kIdCount> m_lists;
    std::vector<Cursor> m_cursors;  // one per delivery in progress, innermost last
    std::uint64_t m_next_serial = 1;
};

} // namespace vantr::game::logic
