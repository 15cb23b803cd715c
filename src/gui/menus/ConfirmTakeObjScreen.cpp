/*
 * Turns either answer into one game action sent through the session, then closes the dialog. Both
 * overrides bypass the base class versions, so a callback given to set_notify() is not called
 * here.
 */
#include "gui/menus/ConfirmTakeObjScreen.h"

#include "core/SingleSession.h"
#include "gui/app/SessionControllerBase.h"
#include "logic/GameAction.h"
#include "logic/GameActionData_Bool.h"
#include "logic/GamePacketSender.h"

#include <memory>

namespace vantr::game::gui {

namespace {

const char kPath[] = "menu/ConfirmTakeObjScreen";
constexpr int kActionTakeObjAnswer = 31;

} // namespace

ConfirmTakeObjScreen::ConfirmTakeObjScreen(ScreenSystem* system, logic::Game* game)
    : ConfirmationScreen(system, kPath, true), m_game(game)
{
}

void ConfirmTakeObjScreen::on_forward()
{
    answer(true);
}

void ConfirmTakeObjScreen::on_back()
{
    // A refusal is sent as well, Escape included, because the receiver waits for an answer either
    // way.
    answer(false);
}

void ConfirmTakeObjScreen::answer(bool take)
{
    auto data = std::make_shared<logic::GameActionData_Bool>();
    data->value = take;
    logic::GameAction action(kActionTakeObjAnswer, data);
    session_controller()->session()->packets_sender().send(action);
    pop_self();
}

} // namespace vantr::game::gui
