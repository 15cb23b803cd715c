#include "logic/BonusSender.h"

#include "logic/Game.h"
#include "logic/GameActionData_GamePacketSender.h"
#include "logic/GamePacketClient.h"
#include "vantr/Expect.h"

namespace vantr::game::logic {

void request_bonus_sender(const Game& game, GamePacketClient& client)
{
    // A restored bonus connects on restore and again when added: once counts.
    client.disconnect_all();
    auto data = std::make_shared<GameActionData_GamePacketSender>();
    game.post_action(32, data);
    if (VANTR_EXPECT(data->game_packet_sender))
        client.set_sender(data->game_packet_sender);
}

} // namespace vantr::game::logic
