#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace Vorn {
class Graphics;
}

namespace vantr::game::gui {

class SpotRenderer;

// The stars of one effect with their start times, in insertion order. A
// star is advanced and drawn only once the timeline's elapsed time reached
// its start, and dropped when it finishes.
class EffectTimeline
{
public:
    using Star = std::shared_ptr<SpotRenderer>;
    using Entry = std::pair<float, Star>;

    void add(float start, Star star);
    void update(float seconds);
    void draw(Vorn::Graphics& graphics) const;
    bool empty() const { return m_entries.empty(); }
    float elapsed() const { return m_elapsed; }
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    float m_elapsed = 0;
};

} // namespace vantr::game::gui
