#pragma once

#include <list>
#include <memory>

namespace Vorn {
class Graphics;
}

namespace vantr::pipe_move {

class SpotRenderer;

// Spots that join the play once the list's clock reaches their start time,
// and leave it when they are finished.
class TimedSpotList
{
public:
    TimedSpotList();
    ~TimedSpotList();

    void add(float start_time, std::shared_ptr<SpotRenderer> spot);
    void update(float seconds);
    // Later spots over earlier ones.
    void draw(Vorn::Graphics& graphics);

    float clock() const { return m_clock; }
    std::size_t size() const { return m_entries.size(); }
    const SpotRenderer& back() const { return *m_entries.back().spot; }

private:
    struct Entry
    {
        float start_time;
        std::shared_ptr<SpotRenderer> spot;
    };

    std::list<Entry> m_entries;
    float m_clock = 0;
};

} // namespace vantr::pipe_move
