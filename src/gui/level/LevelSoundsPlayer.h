#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace vantr::game::gui {

// The ambience of a level, read from its sounds file: looped sounds play
// for the whole level, the others once now and then at random intervals of
// play time, so they pause with the level.
class LevelSoundsPlayer
{
public:
    struct Entry
    {
        std::string name;
        bool looped = false;
        float interval_min = 0.0f;
        float interval_max = 0.0f;
        float next_time = std::numeric_limits<float>::infinity();
        int handle = 0;
    };

    // Seconds of the level's play.
    using Clock = std::function<float()>;
    // Plays a sound by name, looped or once; its handle, 0 when nothing plays.
    using Play = std::function<int(const std::string&, bool)>;

    // Plays through the application's sounds.
    explicit LevelSoundsPlayer(Clock clock);
    LevelSoundsPlayer(Clock clock, Play play);
    // Stops the looped sounds.
    ~LevelSoundsPlayer();
    LevelSoundsPlayer(const LevelSoundsPlayer&) = delete;
    LevelSoundsPlayer& operator=(const LevelSoundsPlayer&) = delete;

    // Stops what an earlier start left playing, then reads the entries up
    // to the first incomplete one and starts the loops; a file that does not
    // load gives no ambience.
    void init(const std::string& file_name);
    // Plays the one-shot sounds that are due and schedules them again.
    void update();

    const std::vector<Entry>& entries() const { return m_entries; }

private:
    // Stops the looped sounds and forgets every entry.
    void stop();

    Clock m_clock;
    Play m_play;
    std::vector<Entry> m_entries;

    void schedule(Entry& entry) const;
};

} // namespace vantr::game::gui
