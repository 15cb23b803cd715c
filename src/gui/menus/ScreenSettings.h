#pragma once

namespace vantr::lumora {
class App;
}

namespace vantr::game::gui {

// The player's display and sound choices as the options screen shows
// them, read from the user configuration. Volumes reach the application
// as they are set; `apply` makes the rest take effect and writes all five
// back into the user document (saved when the game ends).
class ScreenSettings
{
public:
    // A key missing from the user document is first written with its default.
    explicit ScreenSettings(vantr::lumora::App& app);

    bool full_screen() const { return m_full_screen; }
    bool acceleration_3d() const { return m_acceleration_3d; }
    bool custom_cursors() const { return m_custom_cursors; }
    int sound_volume() const { return m_sound_volume; }
    int music_volume() const { return m_music_volume; }

    void set_full_screen(bool on) { m_full_screen = on; }
    void set_acceleration_3d(bool on) { m_acceleration_3d = on; }
    void set_custom_cursors(bool on) { m_custom_cursors = on; }
    // Percent, 0..100; heard at once.
    void set_sound_volume(int volume);
    void set_music_volume(int volume);

    // Switches the screen mode when full screen or 3D differ from the user
    // document, switches the custom cursors, and stores every value.
    void apply();

private:
    vantr::lumora::App& m_app;
    bool m_full_screen;
    bool m_acceleration_3d;
    bool m_custom_cursors;
    int m_sound_volume;
    int m_music_volume;
};

} // namespace vantr::game::gui
