/*
 * Reports a payload cast that failed, naming the action's id in the message.
 */
#include "logic/GameAction.h"

#include "vantr/Expect.h"

#include <string>

namespace vantr::game::logic {

void GameAction::report_wrong_payload() const
{
    expect_failed(("payload of game action " + std::to_string(id) + " is of another class").c_str());
}

} // namespace vantr::game::logic
