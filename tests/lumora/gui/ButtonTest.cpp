// Buttons: the state machine of pointer moves, presses and releases, the
// input mask, check buttons, and the looks of the image-and-text button.

#include "PixelCheck.h"
#include "SkinFixture.h"

#include "lumora/gui/BasicButton.h"
#include "lumora/gui/ImageCheckButton.h"
#include "lumora/gui/ImagePushButton.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/Input.h"
#include "lumora/gui/KeyPressEvent.h"
#include "lumora/gui/PositionEvent.h"
#include "lumora/gui/SelectPressEvent.h"
#include "lumora/gui/SelectReleaseEvent.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace vantr::lumora;
using vantr::math::Dimensions2;
using vantr::math::Point2;

namespace {

// Each entry serves a case below. The play entry names the type main and so takes its looks and
// its size of 200 by 48 from buttons/main, not its own 1 by 1, but keeps its own position. The
// auto and plain entries have no dimensions on purpose.
const char* const kSkin = R"(
  <b position="10;20" dimensions="40;20"/>
  <masked position="0;0" dimensions="20;10"/>
  <check position="0;0" dimensions="8;8"/>
  <play position="100;50" type="main" text_path="play" dimensions="1;1"/>
  <auto position="100;100"/>
  <plain position="0;0"/>
  <loud position="0;0" dimensions="10;10"><sound path="sfx/%state%"/></loud>
  <buttons>
    <main dimensions="200;48" sound_path="">
      <normal color="1,2,3"/>
      <disabled color="9,9,9,128"/>
    </main>
  </buttons>)";

// The text_path of the play entry leads to this text.
const char* const kTexts = "<buttons><play>Play</play></buttons>";

// Logs the state slots and the callback.
class LoggingButton : public BasicButton
{
public:
    // The callback writes to the same log as the slots, so a test can check their order too: a
    // full click gives deselected before callback.
    LoggingButton(Control& parent, const std::string& name, std::vector<std::string>& log)
        : BasicButton(parent, name), m_log(log)
    {
        set_callback([this] { m_log.push_back("callback"); });
    }
    void on_selected() override { m_log.push_back("selected"); }
    void on_deselected() override { m_log.push_back("deselected"); }
    void on_activated() override { m_log.push_back("activated"); }
    void on_deactivated() override { m_log.push_back("deactivated"); }

private:
    std::vector<std::string>& m_log;
};

class Buttons : public testing::Test, protected lumoratest::SkinFixture
{
protected:
    Buttons()
    {
        // Left half of the mask closed.
        auto mask = lumoratest::filled_image(20, 10, 0xFF000000u);
        // Columns 0 to 9 of each row get alpha 0, while columns 10 to 19 keep alpha 0xFF from the
        // fill.
        for (int y = 0; y < 10; ++y)
            std::fill_n(mask->GetBits() + y * 20, 10, 0x00FFFFFFu);
        // The resources take over the mask; the local pointer is empty afterwards.
        resources.add_image("menu/masked/input_mask", std::move(mask));
        make_skins(kSkin, "", kTexts);
    }

    // The values are indices into the events array in offer(), so the order here and there must
    // stay the same.
    enum Kind
    {
        kMove,
        kPress,
        kRelease,
        kKey
    };

    // Offers the event at the point; a claimed one was handled before.
    bool offer(Control& control, Kind kind, Point2<int> at, bool claimed = false)
    {
        // The press, release and key events are given no point of their own, only the input, so
        // the pointer has to be in place before they are built.
        input.set_position(at);
        PositionEvent move(input, {0, 0});
        SelectPressEvent press(input);
        SelectReleaseEvent release(input);
        KeyPressEvent key(input, 65, false);
        // All four events are built on every call, but only the one picked by kind is offered to
        // the control.
        events::Event* const events[] = {&move, &press, &release, &key};
        events::Event& event = *events[kind];
        if (claimed)
            event.set_handled_by(&root);
        // A control that declines the event never gets to handle it, and the offer counts as not
        // handled.
        if (!control.activate(event))
            return false;
        return static_cast<bool>(control.handle(event));
    }

    Input input;
    // Parent of the buttons and, for claimed events, the control that is said to have handled
    // them. As a fixture member it outlives the buttons made in the test bodies.
    Control root;
};

} // namespace

TEST_F(Buttons, FollowThePointerThroughTheirStates)
{
    // The button covers x from 10 to 49 and y from 20 to 39; position plus size is already
    // outside, which is what the other two points probe.
    const Point2<int> in{10, 20};         // the top-left pixel
    const Point2<int> out{50, 20};        // just right of it
    const Point2<int> bottom_out{10, 40}; // just below it
    // The steps run in order on one button, so each row starts from the state the row before it
    // left. Inserting or moving a row changes what the later ones must expect.
    const struct
    {
        Kind kind;
        Point2<int> at;
        // A claimed move deactivates the button and a claimed press is ignored, but a claimed
        // release still ends a running press and runs the callback.
        bool claimed;
        bool handled;
        bool active;
        // Active and selected are independent: a press after a claimed move selects a button that
        // is not active, and a pressed button stays selected while the pointer is away from it.
        bool selected;
        // A running press can end in three ways. A release on the button gives deselected and
        // callback; a release outside, or a second press, gives deselected alone.
        std::vector<std::string> slots;
    } steps[] = {
        {kMove, out, false, false, false, false, {}},
        {kMove, in, false, true, true, false, {"activated"}},
        {kMove, in, false, true, true, false, {}},
        {kMove, in, true, false, false, false, {"deactivated"}},
        {kPress, in, false, true, false, true, {"selected"}},
        {kMove, in, false, true, true, true, {"activated"}},
        {kMove, bottom_out, false, false, false, true, {"deactivated"}},
        {kRelease, bottom_out, false, true, false, false, {"deselected"}},
        {kRelease, in, false, false, false, false, {}},
        {kPress, in, true, false, false, false, {}},
        {kPress, out, false, false, false, false, {}},
        {kPress, in, false, true, false, true, {"selected"}},
        {kPress, in, false, true, false, false, {"deselected"}},
        {kPress, in, false, true, false, true, {"selected"}},
        {kRelease, in, true, true, false, false, {"deselected", "callback"}},
        {kKey, in, false, false, false, false, {}},
    };
    std::vector<std::string> log;
    LoggingButton button(root, "menu/b", log);
    int index = 0;
    for (const auto& step : steps)
    {
        // Cleared for each step, so that the log holds the calls of this step only and an empty
        // slots list means that nothing was called.
        log.clear();
        EXPECT_EQ(offer(button, step.kind, step.at, step.claimed), step.handled) << "step " << index;
        EXPECT_EQ(button.is_active(), step.active) << "step " << index;
        EXPECT_EQ(button.is_selected(), step.selected) << "step " << index;
        EXPECT_EQ(log, step.slots) << "step " << index;
        // Serves only to name the failing step in the messages.
        ++index;
    }
    button.disable();
    EXPECT_EQ(button.image_state(), BasicButton::kDisabled);
}

TEST_F(Buttons, AcceptOnlyTheOpaquePixelsOfTheirMask)
{
    std::vector<std::string> log;
    LoggingButton button(root, "menu/masked", log);
    // Without a mask the refused press below would have another cause, so the test stops here.
    ASSERT_NE(button.input_mask(), nullptr);
    EXPECT_FALSE(offer(button, kPress, {5, 5})) << "alpha 0: left to the controls behind";
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(offer(button, kPress, {15, 5}));
    // Row 9 is the last row of the mask, so its bottom edge still counts as part of the button.
    EXPECT_TRUE(offer(button, kRelease, {15, 9}));
    EXPECT_EQ(log, (std::vector<std::string>{"selected", "deselected", "callback"}));

    log.clear();
    // The button grows to 40 pixels while the mask keeps its 20, so (30, 5) is inside the button
    // but has no mask pixel. Such a point is refused and not taken as opaque.
    button.set_dimensions({40, 10});
    EXPECT_FALSE(offer(button, kPress, {30, 5})) << "beyond the mask's own pixels";
    EXPECT_TRUE(log.empty());
}

TEST_F(Buttons, ACheckButtonFlipsWheneverAPressOfItEnds)
{
    // The three images have different colours, so one pixel tells which of them was drawn: blue
    // for disabled, red for checked-disabled, green for checked-normal.
    resources.add_image("menu/check/disabled", 8, 8, 0xFF0000FFu);
    resources.add_image("menu/check/checked-disabled", 8, 8, 0xFFFF0000u);
    resources.add_image("menu/check/checked-normal", 8, 8, 0xFF00FF00u);
    ImageCheckButton check(root, "menu/check");
    std::vector<bool> told;
    // Told the new value after each change, so the list keeps both the number and the order of the
    // flips.
    check.set_check_callback([&](bool checked) { told.push_back(checked); });

    offer(check, kPress, {1, 1});
    offer(check, kRelease, {2, 2});
    EXPECT_TRUE(check.is_checked());
    EXPECT_EQ(told, std::vector<bool>{true});

    offer(check, kPress, {1, 1});
    // Far outside the 8 by 8 button. A plain button would skip its callback here, but the flip
    // follows the end of the press and not the click.
    offer(check, kRelease, {20, 20});
    EXPECT_FALSE(check.is_checked()) << "a release outside flips it too";
    // The first press selects the button and changes nothing yet; the second ends that press and
    // flips the check.
    offer(check, kPress, {1, 1});
    offer(check, kPress, {1, 1});
    EXPECT_TRUE(check.is_checked()) << "and so does a second press";
    EXPECT_FALSE(check.is_selected());
    offer(check, kRelease, {2, 2});
    EXPECT_TRUE(check.is_checked()) << "the press was over: its release does nothing";
    EXPECT_EQ(told, (std::vector<bool>{true, false, true}));

    // The button is checked already at this point, so nothing changes and the callback stays
    // silent.
    check.set_checked(true);
    EXPECT_EQ(told.size(), 3u) << "the same value tells nobody";

    Vorn::MemoryImage target;
    target.Create(8, 8);
    Vorn::Graphics g(&target);
    check.draw(&g);
    EXPECT_PRED2(lumoratest::near_pixel, target.GetBits()[0], 0xFF00FF00u) << "checked, released";
    check.disable();
    // The check is still set, so red would appear here if checked-disabled were used.
    check.draw(&g);
    EXPECT_PRED2(lumoratest::near_pixel, target.GetBits()[0], 0xFF0000FFu)
        << "the plain disabled image stands for both states";
}

TEST_F(Buttons, AButtonKindGivesLooksSizeAndFontWhileThePlaceIsTheButtonsOwn)
{
    resources.add_image("menu/buttons/main/normal", 200, 48, 0xFF101010u);
    resources.add_image("menu/buttons/main/selected", 200, 48, 0xFF202020u);
    // The cast back to TestFont is valid because the object handed over is a TestFont. It gives
    // the test access to the recorded draws.
    auto& kind_font = static_cast<lumoratest::TestFont&>(
        *resources.add_font("menu/buttons/main/font", std::make_unique<lumoratest::TestFont>()));
    ImageTextPushButton button(root, "menu/play");
    // The position comes from the play entry, the size below from the kind main.
    EXPECT_EQ(button.position(), (Point2<int>{100, 50}));
    EXPECT_EQ(button.dimensions(), (Dimensions2<int>{200, 48}));
    EXPECT_EQ(button.text(), L"Play");
    EXPECT_TRUE(button.is_visually_editable());
    // An index without an image gives null, and setting an image at an unknown index is ignored;
    // neither fails.
    EXPECT_EQ(button.image(4), nullptr);
    button.set_image(nullptr, 7); // nothing happens

    Vorn::MemoryImage target;
    target.Create(200, 48);
    Vorn::Graphics g(&target);
    button.draw(&g);
    ASSERT_EQ(kind_font.draws.size(), 1u);
    // The text is 40 wide, which leaves 160 pixels, 80 on each side.
    EXPECT_EQ(kind_font.draws[0].x, 80) << "centred: (200 - 40) / 2";
    // The text is 12 high, so it starts at row 18, and the baseline lies 9 below that.
    EXPECT_EQ(kind_font.draws[0].y, 27) << "baseline: (48 - 12) / 2 + 9";
    EXPECT_PRED2(lumoratest::near_pixel, target.GetBits()[0], 0xFF101010u);

    // Events use the parent's coordinates, so the press has to hit the button at (100, 50), while
    // drawing puts the button's own corner at pixel 0 of the target.
    offer(button, kPress, {101, 51});
    button.draw(&g);
    EXPECT_PRED2(lumoratest::near_pixel, target.GetBits()[0], 0xFF202020u) << "the selected look";
    button.disable();
    // The font has recorded two draws by now; clearing them makes the count below stand for the
    // disabled look alone.
    kind_font.draws.clear();
    button.draw(&g);
    ASSERT_EQ(kind_font.draws.size(), 1u);
    // The 128 is the fourth number of the disabled colour in the skin.
    EXPECT_EQ(kind_font.draws[0].alpha, 128) << "the disabled look's colour";
}

TEST_F(Buttons, WithoutSizeAButtonTakesItsLooksSizeAroundAFixedCentre)
{
    // The two looks differ in size, so changing between them has to resize the button.
    resources.add_image("menu/auto/normal", 30, 10, 0xFF000001u);
    resources.add_image("menu/auto/selected", 40, 20, 0xFF000002u);
    ImageTextPushButton button(root, "menu/auto");
    EXPECT_EQ(button.dimensions(), (Dimensions2<int>{30, 10}));
    // With 30 by 10 pixels at (100, 100) the centre is (115, 105), the point kept below.
    EXPECT_EQ(button.position(), (Point2<int>{100, 100}));

    offer(button, kPress, {101, 101});
    Vorn::MemoryImage target;
    target.Create(300, 300);
    Vorn::Graphics g(&target);
    button.draw(&g);
    EXPECT_EQ(button.dimensions(), (Dimensions2<int>{40, 20}));
    // Half of 40 by 20 taken from the centre: 115 - 20 = 95 and 105 - 10 = 95.
    EXPECT_EQ(button.position(), (Point2<int>{95, 95})) << "the centre (115, 105) stays";

    button.set_position({0, 0});
    // The move put the 40 by 20 button at (0, 0), so its centre is now (20, 10). The release
    // brings back the normal look of 30 by 10, which then starts at 20 - 15 = 5 and 10 - 5 = 5.
    offer(button, kRelease, {300, 300});
    button.draw(&g);
    EXPECT_EQ(button.position(), (Point2<int>{5, 5})) << "a move carries the centre along";

    // No image and a text without font: nothing drawn, size (0, 0).
    ImageTextPushButton bare(root, "menu/plain");
    bare.set_text(L"Hi");
    EXPECT_NO_THROW(bare.draw(&g));
    EXPECT_EQ(bare.dimensions(), (Dimensions2<int>{0, 0}));
}

TEST_F(Buttons, AnImageButtonDrawsItsCurrentImageStretched)
{
    resources.add_image("menu/b/normal", 4, 4, 0xFF0000AAu);
    resources.add_image("menu/b/active", 4, 4, 0xFF0000BBu);
    ImagePushButton button(root, "menu/b");
    Vorn::MemoryImage target;
    target.Create(40, 20);
    Vorn::Graphics g(&target);
    button.draw(&g);
    // Index 30 + 15 * 40 is the pixel (30, 15), which a 4 by 4 image drawn at its own size would
    // never reach.
    EXPECT_PRED2(lumoratest::near_pixel, target.GetBits()[30 + 15 * 40], 0xFF0000AAu) << "stretched over 40 × 20";
    offer(button, kMove, {11, 21});
    button.draw(&g);
    EXPECT_PRED2(lumoratest::near_pixel, target.GetBits()[30 + 15 * 40], 0xFF0000BBu);
}

TEST_F(Buttons, EachStateChangePlaysTheSoundNamedForIt)
{
    app.StartSound();
    ImagePushButton button(root, "menu/loud");
    // No sound files are supplied, so a placeholder on disk is the trace that a sound was asked
    // for. Its name shows what %state% was replaced with.
    const auto exists = [&](const char* name) { return std::filesystem::exists(folder.dir.path() / "data/sfx" / name); };
    offer(button, kMove, {1, 1});
    EXPECT_TRUE(exists("activated.wav")) << "a missing sound leaves its placeholder";
    EXPECT_FALSE(exists("selected.wav"));
    offer(button, kPress, {1, 1});
    offer(button, kRelease, {1, 1});
    // Outside the 10 by 10 button, so this move deactivates it and brings the fourth sound.
    offer(button, kMove, {20, 20});
    EXPECT_TRUE(exists("selected.wav"));
    EXPECT_TRUE(exists("deselected.wav"));
    EXPECT_TRUE(exists("deactivated.wav"));

    button.set_sound_path("");
    // The button was left inactive, so this move is a real state change that would have asked for
    // a sound.
    offer(button, kMove, {1, 1});
    EXPECT_TRUE(button.is_active()) << "no sound, and no failure";
}
