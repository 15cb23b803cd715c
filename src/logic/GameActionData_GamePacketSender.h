#pragma once

#include "logic/GameActionData.h"

namespace vantr::game::logic {

class GamePacketSender;

// Action 32: a logic object asks for the dispatcher; the level screen
// writes it in.
struct GameActionData_GamePacketSender : GameActionData
{
    GamePacketSender* game_packet_sender = nullptr;
};

} // namespace vantr::game::logic
