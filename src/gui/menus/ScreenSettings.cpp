/*
 * Holds a working copy of five display and sound choices, kept between the user configuration and
 * the application. Construction fills the copy from the document, the setters change only the
 * copy, and the two volume setters also hand the new value to the sound library. Screen mode and
 * cursors wait for the final call, which uses the document's old values to see what changed and
 * then overwrites them.
 */
#include "gui/menus/ScreenSettings.h"

#include "lumora/App.h"
#include "lumora/ConfigDocument.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/Sounds.h"

#include <algorithm>

namespace vantr::game::gui {

namespace {

const char kFullScreen[] = "screen/@full_screen";
const char kAcceleration3d[] = "screen/@acceleration_3d";
const char kCustomCursors[] = "screen/@custom_cursors";
const char kSoundVolume[] = "sound/@volume";
const char kMusicVolume[] = "music/@volume";

const vantr::lumora::ConfigValueReadOnly<int> g_sound_volume_default("sound/@volume_default", 50);
const vantr::lumora::ConfigValueReadOnly<int> g_music_volume_default("music/@volume_default", 50);

bool read_bool(const char* key, bool fallback)
{
    vantr::lumora::ConfigDocument& document = vantr::lumora::user_config();
    if (!document.exists(key))
        document.set_bool(key, fallback);
    return document.get_bool(key, fallback);
}

// The document may have been edited by hand: a volume is a percentage.
int read_volume(const char* key, int fallback)
{
    vantr::lumora::ConfigDocument& document = vantr::lumora::user_config();
    if (!document.exists(key))
        document.set_int(key, fallback);
    // A hand-edited 250 reads as 100 and -5 as 0; the document keeps the odd number until apply
    // writes the clamped one.
    return std::clamp(document.get_int(key, fallback), 0, 100);
}

} // namespace

ScreenSettings::ScreenSettings(vantr::lumora::App& app)
    : m_app(app), m_full_screen(read_bool(kFullScreen, false)), m_acceleration_3d(read_bool(kAcceleration3d, true)),
      m_custom_cursors(read_bool(kCustomCursors, true)),
      m_sound_volume(read_volume(kSoundVolume, g_sound_volume_default.value())),
      m_music_volume(read_volume(kMusicVolume, g_music_volume_default.value()))
{
}

void ScreenSettings::set_sound_volume(int volume)
{
    m_sound_volume = std::clamp(volume, 0, 100);
    vantr::lumora::set_sound_volume(m_sound_volume);
}

void ScreenSettings::set_music_volume(int volume)
{
    m_music_volume = std::clamp(volume, 0, 100);
    vantr::lumora::set_music_volume(m_music_volume);
}

void ScreenSettings::apply()
{
    vantr::lumora::ConfigDocument& document = vantr::lumora::user_config();
    // Must run before the writes below: once the document holds the new values, both sides are
    // equal and the mode would never switch. The first argument is the negated choice, so full
    // screen on passes false.
    if (m_full_screen != document.get_bool(kFullScreen, false) ||
        m_acceleration_3d != document.get_bool(kAcceleration3d, true))
        m_app.ChangeScreenMode(!m_full_screen, m_acceleration_3d, false);
    // Done at each apply, with no comparison against the document.
    m_app.EnableCustomCursors(m_custom_cursors);
    document.set_bool(kFullScreen, m_full_screen);
    document.set_bool(kAcceleration3d, m_acceleration_3d);
    document.set_bool(kCustomCursors, m_custom_cursors);
    document.set_int(kSoundVolume, m_sound_volume);
    document.set_int(kMusicVolume, m_music_volume);
}

} // namespace vantr::game::gui
