#pragma once

namespace vantr::game::logic {
class GamePacketClient;
}

namespace vantr::game::gui {

class GameDesktop;

// Binds the client to the session's dispatcher and answers every level-end
// query (action 27) with "not yet" while the client lives: coins, purses,
// explosions and take effects hold the end of the level back.
void hold_level_end(logic::GamePacketClient& client, GameDesktop& desktop);

} // namespace vantr::game::gui
