// The demo radio "radio_1" played in its host: the player's wave tuned
// with the panel's wave buttons until it matches the target, then the
// message keyed with the transmitter key through window messages.

#include "support/MiniGameDriver.h"
#include "support/ProcessLog.h"
#include "support/TempDir.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/minigames/MiniGameScreen.h"
#include "gui/minigames/RadioScreen.h"
#include "minigames/radio/Radio.h"
#include "minigames/radio/RadioSettings.h"
#include "minigames/radio/Wave.h"
#include "platform/system/Rand.h"
#include "lumora/XmlAttributesReader.h"
#include "lumora/gui/ImageTextPushButton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

using testsupport::MiniGameDriver;
using vantr::game::gui::RadioScreen;
using vantr::lumora::ImageTextPushButton;
using vantr::math::Point2;
using namespace vantr::radio;

namespace {

// The same targets in every test, whatever ran before.
struct Seeded
{
    explicit Seeded(unsigned seed) { platform::srand(seed); }
};

// Each test builds its own driver and game. The helpers below drive the panel as a player would
// and read the progress back from the game.
class RadioPlay : public testing::Test
{
protected:
    // Members are initialised in declaration order, so this has to stay above the driver: the
    // random numbers are seeded before the driver is constructed.
    Seeded seeded{31};
    MiniGameDriver driver{"radio", "radio_1"};
    // These two references reach into what the driver holds, so they are declared after it and are
    // good for as long as it lives.
    Radio& game = driver.game_as<Radio>();
    RadioScreen& panel = *driver.host().radio_panel();

    // Steps the player's wave toward the target of the moment, length
    // first, one button click a tick, until the game sees a match.
    void tune()
    {
        const RadioSettings& s = game.settings();
        // The differences are taken afresh on every pass because the target may move between
        // ticks. The limit of 400 passes ends the loop if no match comes, and the assertion after
        // it then reports the failure.
        for (int i = 0; i < 400 && game.stage() == Radio::kTuning; ++i) {
            const float length = game.target_length() - game.wave_user().length;
            const float amplitude = game.target_amplitude() - game.wave_user().amplitude;
            // A click is worth clicking only while it brings the value closer. With a step of 20
            // the threshold is 10.2: a gap of 30 gets one click and shrinks to 10, and a further
            // click would just swing it to 10 on the other side. Amplitude waits until the length
            // is this close.
            if (std::abs(length) >= 0.51f * s.changing_length.step_abs)
                driver.click_button(length > 0 ? panel.wave_length_up() : panel.wave_length_down());
            else if (std::abs(amplitude) >= 0.51f * s.changing_amplitude.step_abs)
                driver.click_button(amplitude > 0 ? panel.wave_amplitude_up() : panel.wave_amplitude_down());
            // The tick runs even when neither value needed a click, since the game has to update
            // before it can notice the match.
            driver.tick();
        }
        // A failed fatal assertion returns from this helper, not from the test that called it.
        ASSERT_EQ(game.stage(), Radio::kMatched);
    }
    void wait_for_transmission()
    {
        ASSERT_TRUE(driver.tick_until([&] { return game.stage() == Radio::kTransmitting; }, 2000));
        // One more tick lets the panel catch up with the new stage before the key's visibility is
        // checked.
        driver.tick();
        ASSERT_TRUE(panel.transmitter_key().is_visible());
    }
    // Holds the key for a dot (half the short time) or a dash (one and a half).
    void key(char symbol)
    {
        ImageTextPushButton& button = panel.transmitter_key();
        // The middle of the button, in the coordinates the mouse calls take: a button of 40 by 20
        // at (100, 50) is pressed at (120, 60). Press and release use the same spot.
        const auto at = button.absolute_position() +
                        Point2<int>{button.dimensions().width / 2, button.dimensions().height / 2};
        driver.press(at.x, at.y);
        driver.tick();
        // The hold is measured on the game's own clock, starting after the tick that followed the
        // press, so the real hold is at least the time asked for.
        const float down = game.play_time();
        // With a short time of 0.25 a dot is held for 0.125 and a dash for 0.375. Staying half a
        // short time away from the limit on either side leaves room for the length of a tick.
        const float hold = game.settings().click_short_time * (symbol == '.' ? 0.5f : 1.5f);
        driver.tick_until([&] { return game.play_time() - down >= hold; });
        driver.release(at.x, at.y);
        // The game sees the release in this tick, before the caller reads the result or presses
        // again.
        driver.tick();
    }
    void key_letter(wchar_t letter)
    {
        // The alphabet is keyed by the lowered letter, so the capital S of the message is looked
        // up as s.
        const auto entry = game.settings().alphabet.find(lower_letter(letter));
        // A letter without an entry keys nothing, and the caller's check of the sent text then
        // shows it.
        if (entry == game.settings().alphabet.end())
            return;
        for (char symbol : entry->second.codes)
            key(symbol);
    }
};

} // namespace

TEST_F(RadioPlay, TunedByTheWaveButtonsThenTheMessageKeyedCompletes)
{
    EXPECT_FALSE(panel.transmitter_key().is_visible());
    // If the waves matched from the start, tune() would pass without a click and the buttons would
    // go untested.
    EXPECT_FALSE(matches_target(game.target_length(), game.wave_user().length,
                                game.settings().changing_length.step_abs))
        << "the demo starts out of tune";
    tune();
    // The second background starting to show marks the point where the panel has begun its change
    // to the transmitter.
    ASSERT_TRUE(driver.tick_until([&] { return game.background_1_alpha() > 0; }, 2000));
    driver.tick();
    EXPECT_FALSE(panel.wave_length_up().is_visible()) << "the wave buttons fade out";
    EXPECT_EQ(game.wave_user().color, game.settings().wave_matched_color);
    // The buttons only bring the amplitude within about half a step, so exact equality shows that
    // the game itself took over the target's value after the match.
    EXPECT_EQ(game.wave_user().amplitude, game.wave_dst().amplitude);
    wait_for_transmission();

    const std::wstring& message = game.settings().message;
    // The loop below relies on single blanks between words, so the demo's text is pinned first.
    ASSERT_EQ(message, L"SOS AT SEA");
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] == L' ')
            continue;
        key_letter(message[i]);
        // A blank after the letter goes out with it.
        const std::size_t sent = i + 1 < message.size() && message[i + 1] == L' ' ? i + 2 : i + 1;
        // For the last S of SOS, i is 2 and a blank follows, so four characters are expected, the
        // blank included. For the O before it, i is 1 and two are expected.
        EXPECT_EQ(game.message_sent(), message.substr(0, sent));
        // The symbols keyed so far are cleared once they complete a letter.
        EXPECT_EQ(game.dots_and_dashes_curr(), "");
    }
    // The last letter completes the game by itself. The host reports leaving only after the
    // completion is confirmed, hence the exact order of the two events.
    EXPECT_TRUE(game.is_complete());
    driver.tick(3);
    ASSERT_TRUE(driver.confirm_completion());
    EXPECT_THAT(driver.events(), testing::ElementsAre("complete", "leave"));
}

TEST_F(RadioPlay, AWrongSymbolRestartsTheLetterButKeepsWhatWasSent)
{
    tune();
    wait_for_transmission();
    // The message starts with SOS, so after this S the game expects an O. Two dashes are a valid
    // start for it, and the dot in third place breaks it.
    key_letter(L'S');
    key('-');
    key('-');
    EXPECT_EQ(game.dots_and_dashes_curr(), "--");
    key('.');
    EXPECT_EQ(game.dots_and_dashes_curr(), "") << "O is dash, dash, dash";
    EXPECT_EQ(game.message_sent(), L"S");
    // The whole letter has to be keyed again, three dashes from the beginning, and it is added to
    // the S already sent.
    key_letter(L'O');
    EXPECT_EQ(game.message_sent(), L"SO");
}

TEST_F(RadioPlay, ANewTargetLiesMoreThanAStepFromThePlayersWave)
{
    const RadioSettings& s = game.settings();
    for (int change = 0; change < 3; ++change) {
        // The old target is kept so that a change of either value ends the wait.
        const float length = game.target_length();
        const float amplitude = game.target_amplitude();
        ASSERT_TRUE(driver.tick_until(
            [&] { return game.target_length() != length || game.target_amplitude() != amplitude; }, 3000));
        // A gap of more than a full step lies well outside the match tolerance of about half a
        // step, so a new target cannot count as matched the moment it is drawn.
        EXPECT_GT(std::abs(game.target_length() - game.wave_user().length), s.changing_length.step_abs);
        EXPECT_GT(std::abs(game.target_amplitude() - game.wave_user().amplitude), s.changing_amplitude.step_abs);
        EXPECT_GE(game.target_length(), s.changing_length.value_min);
        EXPECT_LE(game.target_length(), s.changing_length.value_max);
        // The target wave drifts there; the player has not moved.
        EXPECT_EQ(game.stage(), Radio::kTuning);
    }
}

// Settings without room for a new target, without effect times and without
// lines per alphabet column: the draw gives up, the match effect and fade-in
// end at once, and the code sheet still draws.
TEST_F(RadioPlay, SettingsWithoutRoomOrTimeStillPlayThrough)
{
    testsupport::TempDir dir;
    // Each range is a single value, equal to what both waves already have, so no draw can land
    // more than the step of 20 away. The change interval of 0;0 makes a new target due at once.
    testsupport::write_file(dir.file("mini_games.xml"), R"(<mini_games><r lang_xml_path="menu/radio_1"
        wave_dst_change_time_interval="0;0" wave_matched_color="1;2;3">
          <wave_dst_params length="100" amplitude="50" speed="30"/>
          <wave_user_params length="100" amplitude="50" speed="90"/>
          <changing_length value_min="100" value_max="100" step_abs="20"/>
          <changing_amplitude value_min="50" value_max="50" step_abs="20"/>
          <alphabet font_id="FONT_sans16" elements_interval="50;20"/>
          <message font_id="FONT_sans16"/><message_sent font_id="FONT_sans16"/>
          <dots_and_dashes_curr font_id="FONT_sans16"/><transmitting_indicator font_id="FONT_sans16"/></r></mini_games>)");
    vantr::lumora::XmlAttributesReader map;
    ASSERT_TRUE(map.load(dir.file("mini_games.xml")));
    auto settings = std::make_shared<RadioSettings>(map, "r", [] { return Point2<int>{}; });
    Radio radio;
    radio.init(settings);

    const testsupport::ProcessLog log;
    // One update covers two things: the failed draw is reported once, and the waves, equal from
    // the start, are seen as a match.
    radio.update(0.1f);
    EXPECT_EQ(log.count("EXPECT: a radio target more than a step away"), 1u);
    EXPECT_EQ(radio.stage(), Radio::kMatched);
    // With no effect or fade time given, a single further update carries the game through to
    // transmitting, with the progress and the background at their full values.
    radio.update(0.1f);
    EXPECT_EQ(radio.stage(), Radio::kTransmitting);
    EXPECT_FLOAT_EQ(radio.matched_progress(), 1);
    EXPECT_FLOAT_EQ(radio.background_1_alpha(), 255);
    EXPECT_EQ(radio.wave_user().color, Vorn::Color(1, 2, 3, 255));
    EXPECT_FLOAT_EQ(radio.wave_user().speed, 30) << "the player's wave takes the target's speed";

    // Without lines per column the alphabet is one line to a column.
    ASSERT_EQ(settings->alphabet_elements_num_in_col, 0u);
    // No pixels are checked here; the test passes if drawing with zero lines per column returns
    // normally.
    Vorn::MemoryImage image;
    image.Create(1024, 768);
    Vorn::Graphics g(&image);
    radio.draw(&g);

    // Settings of another game's type are refused by init with an exception.
    struct Other : vantr::lumora::MiniGameSettingsBase
    {
    };
    Radio third;
    EXPECT_THROW(third.init(std::make_shared<Other>()), std::runtime_error);
}

TEST(RadioWave, AWaveIsDrawnInsideItsBoxAndNotWithoutLength)
{
    struct Case
    {
        float length;
        bool drawn;
    };
    // The same drawing runs with a usable length and with zero, where the phase must stay finite
    // and nothing may appear.
    for (const Case c : {Case{20, true}, Case{0, false}}) {
        Vorn::MemoryImage image;
        image.Create(60, 30);
        Vorn::Graphics g(&image);
        g.SetColor(Vorn::Color(0, 0, 0, 0));
        Wave wave;
        wave.length = c.length;
        wave.amplitude = 30; // crests beyond the box: only points inside it are joined
        wave.speed = 10;
        wave.out_box = {10, 5, 50, 25};
        wave.color = Vorn::Color(255, 0, 0, 255);
        wave.update(3);
        // The phase is kept within one turn, from 0 up to but not including two pi. A zero length
        // must not leave it infinite or not a number.
        EXPECT_TRUE(std::isfinite(wave.phase));
        EXPECT_GE(wave.phase, 0);
        EXPECT_LT(wave.phase, 2 * 3.1415927f);
        wave.draw(g);
        int red = 0;
        int outside = 0;
        // A pixel is one 32-bit word with red in bits 16 to 23 and green and blue in the low 16
        // bits. It counts as red when the low bits are zero and red is at least 250.
        const uint32_t* bits = image.GetBits();
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 60; ++x) {
                // Lines blend 255 down to 254.
                if ((bits[y * 60 + x] & 0xFFFF) != 0 || (bits[y * 60 + x] >> 16 & 0xFF) < 250)
                    continue;
                ++red;
                // The right and bottom edges of the box are exclusive: columns 10 to 49 and rows 5
                // to 24 are inside. The condition adds 1 for a pixel elsewhere.
                outside += !(x >= 10 && x < 50 && y >= 5 && y < 25);
            }
        }
        EXPECT_EQ(red > 0, c.drawn) << c.length;
        EXPECT_EQ(outside, 0) << c.length;
    }
}
