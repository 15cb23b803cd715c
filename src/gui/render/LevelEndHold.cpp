/*
 * Installs a handler that writes false into the query's shared data, where the asker can read it.
 */
#include "gui/render/LevelEndHold.h"

#include "core/SingleSession.h"
#include "gui/level/GameDesktop.h"
#include "logic/GameAction.h"
#include "logic/GameActionData_Bool.h"
#include "logic/GamePacketClient.h"

namespace vantr::game::gui {

namespace {

constexpr int kLevelEndQuery = 27;

} // namespace

void hold_level_end(logic::GamePacketClient& client, GameDesktop& desktop)
{
    // A client that already has a sender keeps it.
    if (!client.sender())
        client.set_sender(&desktop.session().packets_sender());
    // The handler captures nothing, so it does not depend on the desktop.
    client.connect(kLevelEndQuery, [](logic::GameAction& action) {
        if (auto data = action.data<logic::GameActionData_Bool>())
            data->value = false;
    });
}

} // namespace vantr::game::gui
