/*
 * Plays a level's background sounds from an XML list. init() replaces the old entries and starts
 * the loops; update() must then be called regularly, as it alone plays the one-shot sounds when
 * the clock reaches their time.
 */
#include "gui/level/LevelSoundsPlayer.h"

#include "platform/system/Rand.h"
#include "lumora/Sounds.h"
#include "lumora/XmlAttributesReader.h"

#include <cstdio>

namespace vantr::game::gui {

namespace {

const std::string kFolder = "data//sound//game//amb//";

// "min;max" in seconds; what does not read stays 0.
void read_interval(const std::string& text, float& min, float& max)
{
    min = max = 0.0f;
    std::sscanf(text.c_str(), "%f;%f", &min, &max);
}

} // namespace

LevelSoundsPlayer::LevelSoundsPlayer(Clock clock)
    : LevelSoundsPlayer(std::move(clock), [](const std::string& name, bool loop) { return lumora::play_sound(name, loop); })
{
}

LevelSoundsPlayer::LevelSoundsPlayer(Clock clock, Play play) : m_clock(std::move(clock)), m_play(std::move(play))
{
}

LevelSoundsPlayer::~LevelSoundsPlayer()
{
    stop();
}

void LevelSoundsPlayer::stop()
{
    // One-shot handles are not kept, so those sounds play out. Handles go to lumora::stop_sound
    // even when a custom Play made them.
    for (const Entry& entry : m_entries)
        if (entry.looped && entry.handle != 0)
            lumora::stop_sound(entry.handle);
    m_entries.clear();
}

void LevelSoundsPlayer::init(const std::string& file_name)
{
    // A restarted level starts its ambience anew, not on top of the old one.
    stop();
    lumora::XmlAttributesReader xml;
    if (!xml.load(file_name))
        return;
    for (int i = 0;; ++i) {
        const std::string key = "sounds/sound" + std::to_string(i);
        // Numbers must run without a gap: with sound0, sound1 and sound3, the last is not read.
        if (!xml.exists(key + "/@fname") || !xml.exists(key + "/@looped") || !xml.exists(key + "/@time_interval"))
            break;
        Entry entry;
        entry.name = xml.get(key + "/@fname");
        entry.looped = xml.get_bool(key + "/@looped", false);
        read_interval(xml.get(key + "/@time_interval"), entry.interval_min, entry.interval_max);
        if (entry.looped)
            entry.handle = m_play(kFolder + entry.name, true);
        else
            schedule(entry);
        m_entries.push_back(std::move(entry));
    }
}

void LevelSoundsPlayer::update()
{
    for (Entry& entry : m_entries) {
        if (entry.looped || entry.next_time > m_clock())
            continue;
        m_play(kFolder + entry.name, false);
        // Counted from now, not from the missed time, so a late update plays the sound once and
        // does not catch up.
        schedule(entry);
    }
}

void LevelSoundsPlayer::schedule(Entry& entry) const
{
    const float r = float(platform::rand()) / 32767.0f;
    // At clock 100 with an interval of 10 to 30, r = 0.5 gives 120.
    entry.next_time = m_clock() + entry.interval_min + (entry.interval_max - entry.interval_min) * r;
}

} // namespace vantr::game::gui
