#pragma once

namespace vantr::game::logic {

class Game;
class GamePacketClient;

// Drops the client's connections, asks the game for the dispatcher (action
// 32) and hands it to the client; a soft check when none came back, after
// which the client's subscriptions only log.
void request_bonus_sender(const Game& game, GamePacketClient& client);

} // namespace vantr::game::logic
