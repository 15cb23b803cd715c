/*
 * Runs spots against one clock that update() advances, leaving those whose start time is still
 * ahead untouched and undrawn. Entries keep the order in which they were added, whatever their
 * start times.
 */
#include "minigames/pipe_move/TimedSpotList.h"

#include "minigames/pipe_move/SpotRenderer.h"

namespace vantr::pipe_move {

TimedSpotList::TimedSpotList() = default;

TimedSpotList::~TimedSpotList() = default;

void TimedSpotList::add(float start_time, std::shared_ptr<SpotRenderer> spot)
{
    m_entries.push_back({start_time, std::move(spot)});
}

void TimedSpotList::update(float seconds)
{
    m_clock += seconds;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->start_time <= m_clock) {
            it->spot->update(seconds);
            if (it->spot->finished()) {
                // erase() returns the entry after the removed one, so the increment below must be
                // skipped.
                it = m_entries.erase(it);
                continue;
            }
        }
        ++it;
    }
}

void TimedSpotList::draw(Vorn::Graphics& graphics)
{
    for (const Entry& entry : m_entries) {
        if (entry.start_time <= m_clock)
            entry.spot->draw(graphics);
    }
}

} // namespace vantr::pipe_move
