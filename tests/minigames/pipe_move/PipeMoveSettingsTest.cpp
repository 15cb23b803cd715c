// The pipe-move settings read from a catalogue entry, and the set-up's
// refusals: another game's settings, pictures that do not load.

#include "minigames/pipe_move/PipeMove.h"
#include "minigames/pipe_move/PipeMoveSettings.h"

#include "GuiTestApp.h"
#include "support/ProcessLog.h"
#include "support/TempDir.h"
#include "lumora/ConfigDocument.h"
#include "lumora/XmlAttributesReader.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using testing::HasSubstr;
using vantr::math::Box2;
using vantr::math::Point2;
using vantr::pipe_move::PipeMove;
using vantr::pipe_move::PipeMoveSettings;
using vantr::pipe_move::ZoneBox;

namespace {

// The directory and the reader both end with this call, so the settings must have taken their
// values by the time their constructor returns. What that constructor throws passes through to the
// caller.
std::shared_ptr<PipeMoveSettings> settings_of(const std::string& attributes, const std::string& children)
{
    testsupport::TempDir dir;
    testsupport::write_file(dir.file("mini_games.xml"), "<mini_games><pm " + attributes + ">" + children +
                                                            "</pm></mini_games>");
    vantr::lumora::XmlAttributesReader map;
    if (!map.load(dir.file("mini_games.xml")))
        throw std::runtime_error("fixture did not load");
    // The cursor position is supplied by a function; the fixed point lets a test recognise its
    // answer.
    return std::make_shared<PipeMoveSettings>(map, "pm", [] { return Point2<int>{7, 8}; });
}

} // namespace

TEST(PipeMoveSettings, ReadsEveryValueUnderTheId)
{
    // Plain values are attributes of the entry itself, while those of a piece and the creation
    // zones sit in child elements. The two halves of a pair are separated by a semicolon.
    const auto s = settings_of(
        R"(graphics_dir="g" pipe_relative_path="p" cutting_mask_relative_path="c" marking_mask_relative_path="m"
           attach_radius="24" attaching_time="0.5" visible_pixel_alpha="128" element_shadow_alpha="-3"
           leak_spot_speed_interval="40;120.5")",
        R"(<element down_shadow_shift="3;4" up_shadow_shift="-1;2" detach_radius="12">
             <shift_mover_params accel_abs="10" speed_max_abs="4" back_accel_abs="9"/></element>
           <elements_creation_zone_0 position="1.5;2" dimensions="10;20"/>)");
    EXPECT_EQ(s->pipe_path(), "g/p");
    EXPECT_EQ(s->cutting_mask_path(), "g/c");
    EXPECT_EQ(s->marking_mask_path(), "g/m");
    // The background has no attribute of its own: its name is fixed and only the directory comes
    // from the entry.
    EXPECT_EQ(s->background_path(), "g/background");
    EXPECT_EQ(s->attach_radius, 24u);
    EXPECT_FLOAT_EQ(s->attaching_time, 0.5f);
    // This value is signed and is not clamped on reading, unlike the radius above, which is read
    // as an unsigned number.
    EXPECT_EQ(s->element_shadow_alpha, -3);
    EXPECT_EQ(s->down_shadow_shift, (Point2<int>{3, 4}));
    EXPECT_EQ(s->up_shadow_shift, (Point2<int>{-1, 2}));
    EXPECT_EQ(s->leak_spot_speed_interval, (Point2<float>{40, 120.5f}));
    EXPECT_EQ(s->detach_radius, 12);
    EXPECT_FLOAT_EQ(s->shift_mover_params.back_accel_abs, 9);
    EXPECT_EQ(s->up_scale, 0) << "absent: a held piece would be drawn at scale 0";
    EXPECT_EQ(s->cursor_position(), (Point2<int>{7, 8}));
    ASSERT_EQ(s->elements_creation_zones.zones().size(), 1u);
    // The list holds zones by their base type, so the cast is needed to reach the box and also
    // proves which kind was created.
    const auto* box = dynamic_cast<const ZoneBox*>(s->elements_creation_zones.zones().front().get());
    ASSERT_NE(box, nullptr);
    // The entry gives position and size, the box keeps its edges: 1.5 + 10 = 11.5 on the right and
    // 2 + 20 = 22 at the bottom.
    EXPECT_EQ(box->box(), (Box2<float>{1.5f, 2, 11.5f, 22}));
}

TEST(PipeMoveSettings, CreationZonesEndAtTheFirstGapOrHalfZone)
{
    const struct
    {
        const char* zones;
        // Zones are numbered from 0 without gaps. In the first case number 2 is never reached
        // because 1 is absent; in the second, number 1 has no dimensions and ends the reading in
        // the same way.
        std::size_t count;
    } cases[] = {
        {R"(<elements_creation_zone_0 position="0;0" dimensions="1;1"/>
            <elements_creation_zone_2 position="0;0" dimensions="1;1"/>)", 1},
        {R"(<elements_creation_zone_0 position="0;0" dimensions="1;1"/>
            <elements_creation_zone_1 position="0;0"/>
            <elements_creation_zone_2 position="0;0" dimensions="1;1"/>)", 1},
        {"", 0},
    };
    for (const auto& c : cases) {
        const testsupport::ProcessLog log;
        EXPECT_EQ(settings_of("", c.zones)->elements_creation_zones.zones().size(), c.count) << c.zones;
        // Having no zones at all is only logged: the settings are still built, and the count of 0
        // is read from them.
        EXPECT_EQ(log.count("EXPECT: !elements_creation_zones.zones().empty()"), c.count == 0 ? 1u : 0u);
    }
}

TEST(PipeMoveSettings, NumbersThatDoNotConvertFailTheReading)
{
    // The message names the type that was expected, so each case also shows whether its attribute
    // is read as unsigned, signed or fractional.
    const std::pair<const char*, const char*> cases[] = {
        {R"(attach_radius="near")", "Cannot convert value to UInt"},
        {R"(element_shadow_alpha="dark")", "Cannot convert value to Int"},
        {R"(leak_spots_per_sec="many")", "Cannot convert value to float"},
    };
    for (const auto& [attribute, message] : cases) {
        // Written out instead of using EXPECT_THROW because the text of the exception is checked.
        // ADD_FAILURE records the failure without throwing, so the handler below does not swallow
        // it.
        try {
            settings_of(attribute, "");
            ADD_FAILURE() << attribute;
        } catch (const std::exception& error) {
            EXPECT_THAT(error.what(), HasSubstr(message));
        }
    }
}

TEST(PipeMoveSettings, TheGameRefusesOtherSettingsAndMissingPictures)
{
    // Shares only the common base, so it passes the compiler and has to be refused while the game
    // runs.
    struct Other : vantr::lumora::MiniGameSettingsBase
    {
    };
    PipeMove game;
    EXPECT_THROW(game.init(std::make_shared<Other>()), std::exception);
    try {
        // The same game object is used again after its first refusal. The pipe picture is looked
        // for under the joined path, and the message must name that path.
        game.init(settings_of(R"(graphics_dir="nowhere" pipe_relative_path="pipe")", ""));
        ADD_FAILURE() << "built without its picture";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), HasSubstr("Could not load: nowhere/pipe"));
    }
}

// A pipe of one white piece, the start, and no zone to scatter pieces in:
// set up all the same, after the check. Its debug lines need the skin's
// debug font, and a skin without one fails naming it.
TEST(PipeMoveSettings, WithoutZonesOrADebugFontTheGameSaysWhatIsMissing)
{
    guitest::GuiTestApp app;
    // An empty skin has no fonts, which the last part of the test relies on.
    app.make_skins("");
    // With one colour all over the cutting mask, the whole picture becomes a single piece.
    for (const char* picture : {"pm/pipe.png", "pm/cut.png"})
        app.write_image(picture, 4, 4, 0xFFFFFFFFu);
    // An entirely clear marking mask gives the piece no joints.
    app.write_image("pm/marks.png", 4, 4, 0);
    const testsupport::ProcessLog log;
    PipeMove game;
    game.init(settings_of(R"(graphics_dir="pm" pipe_relative_path="pipe" cutting_mask_relative_path="cut"
                             marking_mask_relative_path="marks")", ""));
    // The empty zone list is reported but does not stop the set-up, so the piece count below can
    // still be checked.
    EXPECT_EQ(log.count("EXPECT: !settings->elements_creation_zones.zones().empty()"), 1u) << log.added();
    EXPECT_EQ(game.elements().size(), 1u);

    Vorn::MemoryImage canvas;
    canvas.Create(64, 64);
    Vorn::Graphics graphics(&canvas);
    // While the debug setting is off, drawing must not even look for the font, so its absence does
    // no harm.
    EXPECT_NO_THROW(game.draw(&graphics)) << "the debug lines are the developers'";
    // Setting the string alone is not the whole change; the values are loaded again after it, as
    // they are when the setting is undone below.
    vantr::lumora::app_config().set_string("debug/@cheating", "1");
    vantr::lumora::app_config().load_values();
    try {
        game.draw(&graphics);
        ADD_FAILURE() << "drew without the font";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), HasSubstr("Font resource not found: DebugFont"));
    }
    // The configuration is shared by the whole process. Without this reset the debug lines would
    // stay on for the tests that run later.
    vantr::lumora::app_config().load("");
    vantr::lumora::app_config().load_values();
}
