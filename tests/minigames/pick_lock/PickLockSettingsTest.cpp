// The pick-lock settings read from a catalogue entry, and the game's
// refusals: another game's settings, a key picture that does not load.

#include "minigames/pick_lock/PickLock.h"
#include "minigames/pick_lock/PickLockSettings.h"

#include "support/ProcessLog.h"
#include "support/TempDir.h"
#include "lumora/XmlAttributesReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;
using vantr::math::Point2;
using vantr::pick_lock::PickLock;
using vantr::pick_lock::PickLockSettings;

namespace {

// Builds settings from a one-entry catalogue written to a temporary directory, so each test spells
// out only the attributes and children it needs. The tests check the fields that were read, the
// "EXPECT: " lines counted by a ProcessLog, or the text of the exception thrown. A test that
// counts log lines creates its log before it builds the settings. The last test passes the
// settings on to a game and expects init to refuse them.
std::shared_ptr<PickLockSettings> settings_of(const std::string& attributes, const std::string& children)
{
    testsupport::TempDir dir;
    // Both strings are spliced in unescaped: the first lands inside the opening tag and the second
    // between the tags, so each must be well-formed XML for its place.
    testsupport::write_file(dir.file("mini_games.xml"),
                            "<mini_games><pl " + attributes + ">" + children + "</pl></mini_games>");
    vantr::lumora::XmlAttributesReader map;
    // ASSERT macros need a void function, so a throw ends the test here instead of letting it go
    // on with an unread document.
    if (!map.load(dir.file("mini_games.xml")))
        throw std::runtime_error("fixture did not load");
    // The reader and the directory are destroyed on return, so the settings must hold their values
    // by then and not read the catalogue later.
    return std::make_shared<PickLockSettings>(map, "pl", [] { return Point2<int>{}; }, nullptr, nullptr, nullptr,
                                              nullptr);
}

// Neither vector has unit length, so the tests can tell whether they are normalised: the normal is
// 2 long and the axis 5, from 3 and 4.
const char* const kPlane = R"(<pick_lock_plane><plane normal="0;0;2"/><light_source axis="0;3;4"/>
                              <eye dist_to_screen="900"/></pick_lock_plane>)";

} // namespace

TEST(PickLockSettings, ReadsEveryValueUnderTheId)
{
    const testsupport::ProcessLog log;
    const auto s = settings_of(
        R"(graphics_dir="g" lang_xml_path="menu/pl" keyhole_pos="512.5;400" background_1_pos="3;4"
           key_angle_initial="4.7" key_depth_initial="60" key_angle_interval="5.5;0.5" key_catch_dist="24")",
        std::string(kPlane) + R"(
        <PickIterations angle_valid_threshold="0.05" angle_warning_threshold="0.15" angle_foul_threshold="0.3"
                        depth_valid_threshold="3" depth_warning_threshold="10" depth_foul_threshold="20"
                        angle_xoy_0="4.2" depth_0="20" angle_xoy_1="5.2" depth_1="25"/>
        <key><foul_angle_return_params accel_abs="1" speed_max_abs="2" back_accel_abs="3"/></key>
        <door_handle position="640;330" success_click_frames="2" warning_click_frames="3">
          <foul_movement_params accel_abs="4" speed_max_abs="5" back_accel_abs="6"/>
        </door_handle>
        <action_hint><image position="40;41"/>
          <text font_id="F" color="1;2;3" position="110;40" dimensions="400;64"/></action_hint>)");
    EXPECT_EQ(s->keyhole_pos, (Point2<float>{512.5f, 400}));
    EXPECT_EQ(s->key_angle_interval, (Point2<float>{5.5f, 0.5f}));
    // Pair compares exactly, so the text "4.2" must convert to the same float as the literal, and
    // the pairs must keep the order of their indices.
    EXPECT_THAT(s->pick_iterations, ElementsAre(Pair(4.2f, 20.0f), Pair(5.2f, 25.0f)));
    EXPECT_FLOAT_EQ(s->angle_foul_threshold, 0.3f);
    EXPECT_FLOAT_EQ(s->depth_warning_threshold, 10);
    EXPECT_FLOAT_EQ(s->foul_angle_return_params.back_accel_abs, 3);
    EXPECT_EQ(s->door_handle_params.warning_click_frames, 3u);
    EXPECT_FLOAT_EQ(s->door_handle_params.foul_movement_params.speed_max_abs, 5);
    EXPECT_FLOAT_EQ(s->door_handle_params.success_click_movement.accel_abs, 0) << "absent";
    EXPECT_EQ(s->action_hint_image_pos, (Point2<int>{40, 41}));
    EXPECT_EQ(s->action_hint_text.font_id, "F");
    // The picture path is the graphics directory, a slash, the action's name and "_hint"; the text
    // key joins lang_xml_path and the name without a suffix.
    EXPECT_EQ(s->hint_image_path(vantr::pick_lock::action_pushing), "g/action_pushing_hint");
    EXPECT_EQ(s->hint_text_key(vantr::pick_lock::action_rotation), "menu/pl/action_rotation");

    const auto& plane = s->pick_lock_plane;
    EXPECT_FLOAT_EQ(plane.normal().z, 1) << "made unit length";
    // The axis 0;3;4 is 5 long, so y becomes 3 / 5 = 0.6.
    EXPECT_FLOAT_EQ(plane.light_axis().y, 0.6f);
    EXPECT_FLOAT_EQ(plane.eye_dist(), 900);
    // The plane entry names no origin, so this 512.5 can only come from keyhole_pos.
    EXPECT_FLOAT_EQ(plane.origin().x, 512.5f) << "through the keyhole";
    EXPECT_EQ(log.count("EXPECT: "), 0u) << log.added();
}

TEST(PickLockSettings, IterationsEndAtTheFirstIncompletePair)
{
    // In the first case pair 2 is complete but pair 1 is absent, so reading stops with one pair.
    // In the second, pair 1 has an angle but no depth and is dropped whole.
    const std::pair<const char*, std::size_t> cases[] = {
        {R"(angle_xoy_0="1" depth_0="2" angle_xoy_2="3" depth_2="4")", 1},
        {R"(angle_xoy_0="1" depth_0="2" angle_xoy_1="3")", 1},
        {R"(depth_0="2")", 0},
        {"", 0},
    };
    for (const auto& [iterations, count] : cases)
        EXPECT_EQ(settings_of("", std::string("<PickIterations ") + iterations + "/>")->pick_iterations.size(),
                  count)
            << iterations;
}

TEST(PickLockSettings, AStartShallowerThanTheFoulDepthAndMissingPlaneKeysAreLogged)
{
    // Depth 5 is below the foul depth 10 and logs once; 10 equals it and logs nothing, which pins
    // the comparison as >= and not >.
    for (const auto& [depth, logged] : {std::pair{"5", 1u}, std::pair{"10", 0u}}) {
        const testsupport::ProcessLog log;
        settings_of(std::string("key_depth_initial=\"") + depth + "\"",
                    std::string(kPlane) + R"(<PickIterations depth_foul_threshold="10"/>)");
        EXPECT_EQ(log.count("EXPECT: key_depth_initial >= depth_foul_threshold"), logged) << depth;
    }
    // A zero or missing direction would make the plane nothing: it faces the viewer.
    const testsupport::ProcessLog log;
    // The normal is present but zero while the light axis is absent, so one entry covers both ways
    // a direction can be unusable.
    const auto s = settings_of("", R"(<pick_lock_plane><plane normal="0;0;0"/></pick_lock_plane>)");
    EXPECT_EQ(log.count("Not exists value for: pl/pick_lock_plane/light_source/@axis"), 1u);
    EXPECT_EQ(log.count("Not exists value for: pl/pick_lock_plane/eye/@dist_to_screen"), 1u);
    EXPECT_EQ(log.count("EXPECT: given"), 2u) << log.added();
    for (const auto& v : {s->pick_lock_plane.normal(), s->pick_lock_plane.light_axis()}) {
        EXPECT_FLOAT_EQ(v.x, 0);
        EXPECT_FLOAT_EQ(v.y, 0);
        EXPECT_FLOAT_EQ(v.z, 1);
    }
}

TEST(PickLockSettings, NumbersThatDoNotConvertFailTheReading)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"(<door_handle success_click_frames="two"/>)", "Cannot convert value to UInt"},
        {R"(<PickIterations angle_xoy_0="left" depth_0="1"/>)", "Cannot convert value to float"},
    };
    for (const auto& [children, message] : cases) {
        try {
            // The attribute is a valid number, so a failure can only come from the children under
            // test.
            settings_of(R"(key_catch_dist="24")", children);
            // Reached only if nothing was thrown. ADD_FAILURE is not fatal, so the remaining case
            // still runs.
            ADD_FAILURE() << children;
        } catch (const std::exception& error) {
            EXPECT_THAT(error.what(), HasSubstr(message));
        }
    }
}

TEST(PickLockSettings, TheGameRefusesOtherSettingsAndAMissingKey)
{
    // It shares the base class, so the call compiles and init has to find the wrong type at run
    // time.
    struct Other : vantr::lumora::MiniGameSettingsBase
    {
    };
    PickLock game;
    EXPECT_THROW(game.init(std::make_shared<Other>()), std::exception);
    std::vector<int> actions;
    try {
        auto s = settings_of(R"(graphics_dir="nowhere")", kPlane);
        // Set before init, so an action announced while the game is still being built would be
        // recorded too.
        s->on_action_changed = [&actions](vantr::pick_lock::PickLockAction a) { actions.push_back(a); };
        game.init(s);
        ADD_FAILURE() << "built without its key";
    } catch (const std::exception& error) {
        // The path in the message shows that loading got as far as the key picture under
        // graphics_dir, and that no earlier check caused the refusal.
        EXPECT_THAT(error.what(), HasSubstr("Could not load: nowhere/key"));
    }
    EXPECT_THAT(actions, ElementsAre()) << "nothing announced for a game that failed";
    EXPECT_FALSE(game.is_complete());
}
