#include "logic/Mission.h"

#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/TasksList.h"
#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "vantr/TextualErrorInfo.h"
#include "lumora/ConfigValueReadOnly.h"

#include <cstdint>

namespace vantr::game::logic {

namespace {
const Factory<Mission> g_factory("vantr::game::logic::Mission");
const lumora::ConfigValueReadOnly<bool> g_disable_auto_complete("debug/@disable_auto_mission_complete", false);
}

void Mission::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod4(std::int32_t(m_status));
}

void Mission::read(io::IStream& stream)
{
    m_game = nullptr;
    std::uint8_t version = 0;
    stream.read_pod1(version);
    std::int32_t status = kRunning;
    if (!stream.read_pod4(status))
        return;
    if (status < kRunning || status > kFailed) {
        stream.setstate(io::Stream::failbit, TextualErrorInfo("A mission's status is out of range."));
        return;
    }
    m_status = status;
}

void Mission::check()
{
    if (g_disable_auto_complete.value() || !m_game)
        return;
    const std::shared_ptr<TasksList>& tasks = m_game->tasks_list();
    // A level with a necessary action stays open until its dynamic object
    // was worked: then the task list clears the action's strings.
    if (!m_hold && tasks && tasks->remaining() == 0
        && (tasks->necessary_action().title_key.empty() || tasks->necessary_action().dyn_obj_id.empty()))
        complete();
    // Runs after a completion too: no ghost left fails the level anyway.
    if (m_game->ghosts_left() == 0)
        m_status = kFailed;
}

void Mission::complete()
{
    if (m_status == kComplete)
        return;
    m_status = kComplete;
    if (m_game)
        m_game->post_action(std::make_shared<GameAction>(17));
}

} // namespace vantr::game::logic
