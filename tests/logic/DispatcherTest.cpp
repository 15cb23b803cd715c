/*
 * Checks how actions travel from a sender to the handlers subscribed under their id, and how
 * clients keep and drop such subscriptions. Recorder gives handlers names and logs the order in
 * which they run, so a case can change the subscriptions in the middle of a delivery and compare
 * the resulting sequence. The later tests cover ids outside the table, throwing handlers, a sender
 * that ends before its clients, and typed access to an action's payload.
 */
#include "logic/GameActionData_GamePacketSender.h"
#include "logic/GamePacketClient.h"
#include "support/ProcessLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using vantr::game::logic::GameAction;
using vantr::game::logic::GameActionData;
using vantr::game::logic::GameActionData_GamePacketSender;
using vantr::game::logic::GamePacketClient;
using vantr::game::logic::GamePacketSender;

namespace {

// A dispatcher whose handlers log their names; each case adds behaviour.
struct Recorder
{
    GamePacketSender sender;
    std::vector<std::string> log;
    std::vector<GamePacketSender::Connection> connections;

    void add(int id, const std::string& name, std::function<void()> also = {})
    {
        // The handler captures this, so a Recorder must stay at its address once handlers are
        // added. Connections are stored in the order of add, which lets the cases below name the
        // second handler as connections[1].
        connections.push_back(sender.subscribe(id, [this, name, also](GameAction&) {
            log.push_back(name);
            if (also)
                also();
        }));
    }
    std::vector<std::string> deliver(int id)
    {
        // Cleared here and not in the handlers, so a nested send made directly through the sender
        // adds to the same log as the outer delivery.
        log.clear();
        GameAction action(id);
        sender.send(action);
        return log;
    }
};

using Names = std::vector<std::string>;

} // namespace

TEST(GamePacketSender, HandlersMayLeaveAndJoinDuringADelivery)
{
    struct Case
    {
        const char* what;
        std::function<void(Recorder&)> build;
        Names first, second;
    };
    const Case cases[] = {
        {"leaves itself",
         [](Recorder& r) {
             r.add(1, "a");
             // The handler removes its own connection while it runs. "c" must still get its turn
             // in this delivery, and "b" is missing from the next one.
             r.add(1, "b", [&r] { r.sender.unsubscribe(r.connections[1]); });
             r.add(1, "c");
         },
         {"a", "b", "c"},
         {"a", "c"}},
        {"removes the next one",
         [](Recorder& r) {
             // Removing a handler that has not run yet takes effect at once: "b" is skipped
             // already in the first delivery.
             r.add(1, "a", [&r] { r.sender.unsubscribe(r.connections[1]); });
             r.add(1, "b");
             r.add(1, "c");
         },
         {"a", "c"},
         {"a", "c"}},
        {"joins the same list",
         [](Recorder& r) {
             r.add(1, "a", [&r] {
                 // True in the first delivery alone, when just "a" and "b" exist. Without the
                 // check the second delivery would add another "late" and its expected log would
                 // not hold.
                 if (r.connections.size() == 2)
                     r.add(1, "late");
             });
             r.add(1, "b");
         },
         {"a", "b", "late"},
         {"a", "b", "late"}},
        {"nested send of the same id",
         [](Recorder& r) {
             r.add(1, "a");
             r.add(1, "b", [&r] {
                 // The log has two names when the outer "b" runs, so it sends again. The inner "b"
                 // finds four names and does not, which ends the recursion; the inner "c" then
                 // comes before the outer one.
                 if (r.log.size() == 2) {
                     GameAction again(1);
                     r.sender.send(again);
                 }
             });
             r.add(1, "c");
         },
         {"a", "b", "a", "b", "c", "c"},
         {"a", "b", "a", "b", "c", "c"}},
        {"removed twice",
         [](Recorder& r) {
             r.add(1, "a");
             r.sender.unsubscribe(r.connections[0]);
             // The second removal must change nothing, and the list must still accept "b"
             // afterwards.
             r.sender.unsubscribe(r.connections[0]);
             r.add(1, "b");
         },
         {"b"},
         {"b"}},
        {"empty list", [](Recorder&) {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder r;
        c.build(r);
        EXPECT_EQ(r.deliver(1), c.first);
        EXPECT_EQ(r.deliver(1), c.second);
    }
}

TEST(GamePacketSender, RefusesIdsOutsideTheTableAndPassesExceptionsOn)
{
    const testsupport::ProcessLog log;
    Recorder r;
    r.add(58, "never");
    r.add(-1, "never");
    EXPECT_TRUE(r.deliver(58).empty());
    EXPECT_EQ(log.count("EXPECT: game action id 58 outside 0..57\n"), 2u);  // subscribed and sent
    EXPECT_EQ(log.count("EXPECT: game action id -1 outside 0..57\n"), 1u);
    // An empty handler is accepted at subscription and throws std::bad_function_call once it is
    // called, which stands for a handler that throws.
    r.sender.subscribe(2, GamePacketSender::Handler());
    GameAction action(2);
    EXPECT_THROW(r.sender.send(action), std::bad_function_call);
    r.add(3, "after");
    EXPECT_EQ(r.deliver(3), Names{"after"});  // the failed delivery left no cursor behind
}

TEST(GamePacketClient, ClientsDropTheirConnectionsWhenTheDispatcherEnds)
{
    GamePacketClient client;
    GamePacketClient twice;
    int calls = 0;
    {
        GamePacketSender sender;
        client.set_sender(&sender);
        client.connect(5, [&calls](GameAction&) { ++calls; });
        twice.set_sender(&sender);
        // Setting the same sender again adds a second subscription to its end. Both must be
        // handled when the sender goes, leaving the pointer null.
        twice.set_sender(&sender);  // two subscriptions to the end
        GameAction action(5);
        client.send(action);
        EXPECT_EQ(calls, 1);
    }
    // The sender was destroyed at the closing brace while both clients live on, so they must have
    // let go of it by themselves.
    EXPECT_EQ(client.sender(), nullptr);
    EXPECT_EQ(twice.sender(), nullptr);
    GameAction action(5);
    client.send(action);  // logged, nothing happens
    EXPECT_EQ(calls, 1);

    // Connecting and disconnecting without a sender must both be harmless.
    GamePacketClient none;
    none.connect(5, [&calls](GameAction&) { ++calls; });
    none.disconnect_all();
}

TEST(GameAction, PayloadsAreReadAsTheClassTheirIdCarries)
{
    GamePacketSender sender;
    // An action can also be a question: the handler writes its answer into the payload, and the
    // asker reads it after send through the shared pointer it kept.
    sender.subscribe(32, [&sender](GameAction& action) {
        if (auto data = action.data<GameActionData_GamePacketSender>())
            data->game_packet_sender = &sender;
    });
    auto ask = std::make_shared<GameActionData_GamePacketSender>();
    GameAction action(32, ask);
    sender.send(action);
    EXPECT_EQ(ask->game_packet_sender, &sender);

    const testsupport::ProcessLog log;
    // The id 32 goes with a derived payload class. A plain base object gives null and a log line
    // instead of a wrongly typed pointer.
    const GameAction wrong(32, std::make_shared<GameActionData>());
    EXPECT_EQ(wrong.data<GameActionData_GamePacketSender>(), nullptr);
    EXPECT_EQ(log.count("EXPECT: payload of game action 32 is of another class\n"), 1u);
    EXPECT_EQ(GameAction(5).data<GameActionData_GamePacketSender>(), nullptr);
}
