/*
 * Checks at each update whether the next person is due, and if so builds it from the level marking
 * and gives it to the game. Only a weak pointer and an index are kept, so the person's lifetime
 * elsewhere decides when another may come, and the index only rises as persons are added.
 */
#include "logic/PersonsManager.h"

#include "logic/Game.h"
#include "logic/Person.h"
#include "logic/TasksList.h"
#include "vantr/Factory.h"
#include "vantr/StreamHandles.h"
#include "vantr/TextualErrorInfo.h"

#include <cstdint>

namespace vantr::game::logic {

namespace {
const Factory<PersonsManager> g_factory("vantr::game::logic::PersonsManager");
}

void PersonsManager::update(float)
{
    if (!m_current.expired())
        return;  // one person at a time
    const LevelMarking& marking = m_game->level_marking();
    const int n = marking.persons_count();
    if (m_next_index >= n)
        return;
    const std::shared_ptr<TasksList>& tasks = m_game->tasks_list();
    if (!tasks)
        return;
    const unsigned total = tasks->size();
    const unsigned done = tasks->done_count();
    // The cast rounds down: with 10 entries and 2 persons the thresholds are 3 and 6. A short list
    // can give 0, as 2 entries and 3 persons do for the first, who then comes at once.
    const unsigned threshold = unsigned(float(total) / float(unsigned(n) + 1) * float(m_next_index + 1));
    if (done < threshold)
        return;
    auto person = std::make_shared<Person>(marking.person(m_next_index));
    // Must precede the add_obj call, since the move there empties `person`.
    m_current = person;
    ++m_next_index;
    m_game->add_obj(std::move(person));
}

void PersonsManager::write(io::OStream& stream) const
{
    Obj::write(stream);
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod4(std::int32_t(m_next_index));
    io::write_handle(stream, m_current);
}

void PersonsManager::read(io::IStream& stream)
{
    Obj::read(stream);
    std::uint8_t version = 0;
    stream.read_pod1(version);
    std::int32_t next = 0;
    stream.read_pod4(next);
    // A negative index would pass update's upper bound test and reach marking.person, so it is
    // refused here.
    if (stream && next < 0) {
        stream.setstate(io::Stream::failbit, TextualErrorInfo("A persons manager's next index is negative."));
        return;
    }
    m_next_index = next;
    io::read_handle(stream, m_current);
}

} // namespace vantr::game::logic
