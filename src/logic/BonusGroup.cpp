/*
 * Runs bonus groups, sets of task elements that must be taken in ascending order for a prize.
 * update() spreads the groups over the level and starts one when enough elements have been erased.
 * While a group runs, a take out of order is first refused and held, and action 30 is posted;
 * action 31 then brings the decision, and a yes carries out the held takes. Erasing the wrong
 * element ends the group with action 29, and erasing its last one pays the prize with action 28.
 * The running group lives in the tasks list, while this object keeps the counts and the held
 * takes.
 */
#include "logic/BonusGroup.h"

#include "logic/BonusSender.h"
#include "logic/Game.h"
#include "logic/GameActionBeforeTakeObj.h"
#include "logic/GameActionData_Bool.h"
#include "logic/GameActionData_BonusTaskComplete.h"
#include "logic/GameActionData_EraseFromTask.h"
#include "logic/MaterialObj.h"
#include "logic/TasksList.h"
#include "vantr/Expect.h"
#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace vantr::game::logic {

namespace {

const Factory<BonusGroup> g_factory("vantr::game::logic::BonusGroup");

// "Too few task objects for all the bonus groups", in the texts' code page.
const char* const kTooFewObjs = "\xCD\xE5 \xF5\xE2\xE0\xF2\xE0\xE5\xF2 \xEE\xE1\xFA\xE5\xEA\xF2\xEE\xE2 \xE2 "
                                "\xE7\xE0\xE4\xE0\xED\xE8\xE8 \xED\xE0 \xE2\xF1\xE5 \xE1\xEE\xED\xF3\xF1\xED\xFB\xE5 "
                                "\xE3\xF0\xF3\xEF\xEF\xFB";

// Logged once per run, whichever bonus group meets it first.
bool g_too_few_logged = false;

// The element at `position` of the set in ascending order; -1 past its end.
int element_at(const TasksList::IndexSet& set, std::size_t position)
{
    // This also catches the position 0 - 1, which wraps to the largest size and so gives -1.
    if (position >= set.size())
        return -1;
    return *std::next(set.begin(), std::ptrdiff_t(position));
}

// The position in output group 1 of the element the group expects next.
std::size_t taken_of_group(const TasksList& list)
{
    // The elements of the group minus those still to take: 3 with 1 left gives 2, the position of
    // the last one. The minimum keeps the unsigned subtraction from wrapping if the second set is
    // larger.
    return list.output_group_1().size() - std::min(list.output_group_1().size(), list.output_group_1_cur().size());
}

} // namespace

void BonusGroup::on_added()
{
    if (m_game->tasks_list() && m_game->play_params().bonus_group_params->enabled)
        connect();
    else
        m_game->remove_obj(this);
}

void BonusGroup::on_restored()
{
    connect();
}

void BonusGroup::connect()
{
    request_bonus_sender(*m_game, m_packet_client);
    m_packet_client.connect(33, [this](GameAction& action) { on_erase_from_task(action); });
    m_packet_client.connect(8, [this](GameAction& action) { on_before_take(action); });
    m_packet_client.connect(31, [this](GameAction& action) { on_confirm_take(action); });
}

void BonusGroup::update(float)
{
    const std::shared_ptr<TasksList>& list = m_game->tasks_list();
    const BonusGroupParams& params = *m_game->play_params().bonus_group_params;
    // A group count of 0 must stop here, as it is the divisor below.
    if (!list || !params.enabled || params.groups_num == 0)
        return;
    // Unsigned on purpose: a threshold below 0 wraps and is never reached.
    const std::uint32_t total = std::uint32_t(m_erased) + list->remaining();
    // The level's elements are split into equal stretches, one per group, with any remainder
    // dropped.
    const std::uint32_t per = total / params.groups_num;
    const std::uint32_t shown = std::uint32_t(list->output_group_0_required_size());
    const std::uint32_t started = std::uint32_t(m_groups_started);
    // Each group starts early enough for itself and the elements on show to fit in its stretch.
    // With 30 elements, 3 groups of 3 and 4 on show, a stretch is 10 and the groups start at 3, 13
    // and 23 erased. After the last group the threshold is 31, one more than the total.
    const std::uint32_t threshold =
        started < params.groups_num ? (started + 1) * per - params.group_size - shown : total + 1;
    // A stretch too short for one group plus the elements on show: with 6 against 4 + 3, the first
    // threshold would be -1, which wraps.
    if (per < shown + params.group_size && !g_too_few_logged) {
        g_too_few_logged = true;
        expect_failed(kTooFewObjs);
    }
    if (std::uint32_t(m_erased) < threshold)
        return;
    if (!list->output_group_1_cur().empty()) {
        expect_failed("tasks_list->output_group_1_cur().empty()");  // a group still runs
        return;
    }
    // Counted only when the list could form a group; otherwise the threshold stays the same and
    // the next update tries again.
    if (list->choose_output_group_1(params.group_size))
        ++m_groups_started;
    else
        expect_failed("ok");
}

void BonusGroup::on_erase_from_task(GameAction& action)
{
    // Counted before the early returns and whatever the element's group, because the thresholds in
    // update() are measured in all erased elements.
    ++m_erased;
    const std::shared_ptr<TasksList>& list = m_game->tasks_list();
    if (!list) {
        expect_failed("tasks_list");
        return;
    }
    const auto data = action.data<GameActionData_EraseFromTask>();
    if (!data)
        return;
    if (data->group == 1) {
        // An empty current set means the last element has gone. Its order needs no test, since a
        // wrong one before it would already have ended the group.
        if (list->output_group_1_cur().empty()) {
            auto prize = std::make_shared<GameActionData_BonusTaskComplete>();
            prize->prize = m_game->play_params().bonus_group_params->score_prize;
            // The test expects the list to have dropped the element already. For a group of 4, 7
            // and 9, erasing 4 leaves two, so one is taken and position 0 holds 4, a match;
            // erasing 7 first also points to 4, and the group fails.
            m_game->post_action(28, prize);
        } else if (element_at(list->output_group_1(), taken_of_group(*list) - 1) != data->element) {
            fail();  // not the group's next element (past its end when none was taken)
        }
    } else if (data->group == 0 && !list->output_group_1_cur().empty()) {
        // An element from the ordinary output, erased while a group is running, breaks the group
        // as well.
        fail();
    }
}

void BonusGroup::fail()
{
    // Cleared before the action is posted, so that whoever handles it finds no group running.
    m_game->tasks_list()->clear_output_group_1();
    m_game->post_action(29);
}

void BonusGroup::on_before_take(GameAction& action)
{
    const auto data = action.data<GameActionBeforeTakeObj>();
    if (!data)
        expect_failed("action.data<GameActionBeforeTakeObj>()");
    const std::shared_ptr<TasksList>& list = m_game->tasks_list();
    if (!list)
        expect_failed("tasks_list");
    // Without a running group there is no order to keep, and the take goes on untouched.
    if (!data || !list || list->output_group_1_cur().empty())
        return;
    // A take that completes no element on show (an item, say) leaves the
    // group as it is: nothing to confirm.
    if (data->task_element < 0 ||
        element_at(list->output_group_1(), taken_of_group(*list)) == data->task_element)
        return;
    // Refuses the take for now; the object is held until action 31 decides.
    data->allowed = false;
    // Posted only for the first held object, so further takes join the question already open
    // instead of asking again.
    if (m_pending.empty())
        m_game->post_action(30);
    // The raw pointer serves only to recognise an object already held, so that repeated takes do
    // not queue it twice. The weak pointer stored beside it is the one used later, and it does not
    // keep the object alive.
    const Obj* identity = data->obj.get();
    const bool held = std::any_of(m_pending.begin(), m_pending.end(),
                                  [identity](const auto& entry) { return entry.first == identity; });
    if (!held)
        m_pending.emplace_back(identity, std::dynamic_pointer_cast<MaterialObj>(data->obj));
}

void BonusGroup::on_confirm_take(GameAction& action)
{
    const auto data = action.data<GameActionData_Bool>();
    if (!data) {
        expect_failed("action.data<GameActionData_Bool>()");
        return;
    }
    // Each take posts actions that may reach this object again.
    const auto pending = std::exchange(m_pending, {});
    // A no drops the held takes: the list has already been emptied above, and the objects stay
    // where they are.
    if (!data->value)
        return;
    for (const auto& entry : pending) {
        const std::shared_ptr<MaterialObj> obj = entry.second.lock();
        // Looked up afresh for each entry, since the object may have left the game while it was
        // held or through a take earlier in this loop.
        if (!obj || !m_game->find(obj.get()))
            expect_failed("obj && game()->obj_shared_ptr(obj)");
        else
            m_game->take(obj.get());
    }
}

void BonusGroup::write(io::OStream& stream) const
{
    Obj::write(stream);
    stream.write_pod1(std::uint8_t{0});
    // These two counts are what update() needs to find the next threshold; held takes are not part
    // of the stream.
    stream.write_pod4(std::int32_t(m_groups_started));
    stream.write_pod4(std::int32_t(m_erased));
}

void BonusGroup::read(io::IStream& stream)
{
    Obj::read(stream);
    std::uint8_t version = 0;
    stream.read_pod1(version);
    stream.read_pod4(m_groups_started);
    stream.read_pod4(m_erased);
}

} // namespace vantr::game::logic
