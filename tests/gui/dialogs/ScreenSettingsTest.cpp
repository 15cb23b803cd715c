// The options' settings: read from the user configuration (missing keys
// written with their defaults), volumes heard at once, and `apply` switching
// the screen mode only when full screen or 3D differ from what is stored.

#include "GuiTestApp.h"

#include "gui/menus/ScreenSettings.h"
#include "lumora/ConfigDocument.h"

#include <gtest/gtest.h>

#include <vector>

using vantr::game::gui::ScreenSettings;
using vantr::lumora::user_config;

namespace {

// Checks how the options' settings are loaded, limited and written back, and when they ask for
// another screen mode. The application here keeps the requested modes instead of switching, and
// the fixture gives a test that application and an empty user document. Starting values are stored
// before ScreenSettings is constructed, because the constructor reads them; setters and apply()
// follow, and the recorded modes and the document are compared. The configuration is reached
// through global functions, so it is loaded again before each test.
class ModeRecordingApp : public guitest::GuiTestApp
{
public:
    struct Mode
    {
        // The first value is the opposite of the full-screen setting: {false, true} means full
        // screen with 3D.
        bool windowed, is_3d;
        // Lets whole lists of modes be compared, so an extra switch fails a test just as a wrong
        // one does.
        bool operator==(const Mode&) const = default;
    };
    std::vector<Mode> modes;
    void ChangeScreenMode(bool windowed, bool is_3d, bool) override { modes.push_back({windowed, is_3d}); }
};

class Settings : public testing::Test
{
protected:
    ModeRecordingApp app;

    void SetUp() override
    {
        vantr::lumora::app_config().load_values(); // the volumes' defaults
        user_config().load(app.folder.file("none.cfg.xml")); // no such file: an empty document
    }
    // Writes the two values that decide the screen mode straight into the document, past
    // ScreenSettings, as if an earlier run had left them.
    void store(bool full_screen, bool acceleration_3d)
    {
        user_config().set_bool("screen/@full_screen", full_screen);
        user_config().set_bool("screen/@acceleration_3d", acceleration_3d);
    }
};

TEST_F(Settings, MissingKeysAreWrittenWithTheirDefaults)
{
    // Constructing the object is enough to write the missing keys; apply() is not called here.
    const ScreenSettings settings(app);
    EXPECT_FALSE(settings.full_screen());
    EXPECT_TRUE(settings.acceleration_3d());
    EXPECT_TRUE(settings.custom_cursors());
    EXPECT_EQ(settings.sound_volume(), 50);
    EXPECT_EQ(settings.music_volume(), 50);
    for (const char* key : {"screen/@full_screen", "screen/@acceleration_3d", "screen/@custom_cursors",
                            "sound/@volume", "music/@volume"})
        EXPECT_TRUE(user_config().exists(key)) << key;
}

TEST_F(Settings, ReadsTheUserDocumentAndKeepsVolumesInPercent)
{
    store(true, false);
    user_config().set_bool("screen/@custom_cursors", false);
    // Above the range, so it is read as 100, while the 35 below is within it and stays.
    user_config().set_int("sound/@volume", 140); // edited by hand
    user_config().set_int("music/@volume", 35);
    const ScreenSettings settings(app);
    EXPECT_TRUE(settings.full_screen());
    EXPECT_FALSE(settings.acceleration_3d());
    EXPECT_FALSE(settings.custom_cursors());
    EXPECT_EQ(settings.sound_volume(), 100);
    EXPECT_EQ(settings.music_volume(), 35);
}

TEST_F(Settings, ApplySwitchesTheScreenModeOnlyWhenItChanged)
{
    struct Case
    {
        bool stored_full, stored_3d, full, is_3d;
        std::vector<ModeRecordingApp::Mode> modes;
    };
    // Rows one and four ask for what is stored and expect no switch. In row three 3D alone
    // changes, and the mode is still requested, windowed without 3D.
    const std::vector<Case> cases = {
        {false, true, false, true, {}},
        {false, true, true, true, {{false, true}}},
        {false, true, false, false, {{true, false}}},
        {true, false, true, false, {}},
        {true, false, false, true, {{true, true}}},
    };
    for (const Case& c : cases) {
        store(c.stored_full, c.stored_3d);
        // The application is shared by the cases, so the previous case's modes must go first.
        app.modes.clear();
        ScreenSettings settings(app);
        settings.set_full_screen(c.full);
        settings.set_acceleration_3d(c.is_3d);
        // A changed cursor setting must not count as a mode change: row three leaves cursors on,
        // row four turns them off, and no mode is expected there.
        settings.set_custom_cursors(!c.full);
        settings.apply();
        EXPECT_EQ(app.modes, c.modes) << c.stored_full << c.stored_3d << " -> " << c.full << c.is_3d;
        // The fallback is the opposite of the expected value, so a key that was not written fails
        // the check instead of passing by chance.
        EXPECT_EQ(user_config().get_bool("screen/@full_screen", !c.full), c.full);
        EXPECT_EQ(user_config().get_bool("screen/@acceleration_3d", !c.is_3d), c.is_3d);
        EXPECT_EQ(user_config().get_bool("screen/@custom_cursors", c.full), !c.full);
        EXPECT_EQ(app.mCustomCursorsEnabled, !c.full);
    }
}

TEST_F(Settings, FullScreenOnAndOffAgainSwitchesTwice)
{
    store(false, true);
    ScreenSettings settings(app);
    settings.set_full_screen(true);
    settings.apply();
    // The second apply() has to compare with what the first one stored. Compared with the value
    // read at construction, false would look unchanged and the screen would stay full.
    settings.set_full_screen(false);
    settings.apply();
    EXPECT_EQ(app.modes, (std::vector<ModeRecordingApp::Mode>{{false, true}, {true, true}}));
}

TEST_F(Settings, VolumesAreHeardAtOnceAndStoredByApply)
{
    ScreenSettings settings(app);
    settings.set_sound_volume(20);
    settings.set_music_volume(70);
    // The application takes volumes from 0 to 1, so 20 percent becomes 0.2 before apply() is
    // called.
    EXPECT_DOUBLE_EQ(app.GetSfxVolume(), 0.2);
    EXPECT_DOUBLE_EQ(app.GetMusicVolume(), 0.7);
    EXPECT_NE(user_config().get_int("sound/@volume", 0), 20) << "stored only by apply";
    settings.apply();
    EXPECT_EQ(user_config().get_int("sound/@volume", 0), 20);
    EXPECT_EQ(user_config().get_int("music/@volume", 0), 70);
}

} // namespace
