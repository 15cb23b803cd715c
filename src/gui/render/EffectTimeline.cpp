/*
 * Runs an effect's stars against one clock, advancing and drawing those whose start has come.
 */
#include "gui/render/EffectTimeline.h"

#include "gui/render/SpotRenderer.h"

namespace vantr::game::gui {

void EffectTimeline::add(float start, Star star)
{
    m_entries.emplace_back(start, std::move(star));
}

void EffectTimeline::update(float seconds)
{
    m_elapsed += seconds;
    std::erase_if(m_entries, [this, seconds](const Entry& entry) {
        // The clock has already moved, so a star with start 0.5 reached by a step from 0.4 to 0.6
        // gets the whole 0.2.
        if (entry.first > m_elapsed)
            return false;
        entry.second->update(seconds);
        return entry.second->finished();
    });
}

void EffectTimeline::draw(Vorn::Graphics& graphics) const
{
    for (const Entry& entry : m_entries)
        if (entry.first <= m_elapsed)
            entry.second->draw(graphics);
}

} // namespace vantr::game::gui
