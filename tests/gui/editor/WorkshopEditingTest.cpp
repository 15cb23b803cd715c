// The place editor in the demo workshop (two planes, a cabinet of two
// states, shelves with shadows, an urn): planes, new levels, the quad's
// handles, shadows, masks and draw levels, through keys and mouse.

#include "PlaceEditorFixture.h"

#include "core/ObjsDataReader.h"
#include "core/SingleSession.h"
#include "gui/editor/EditorDrawLevels.h"
#include "gui/level/LevelPosition.h"
#include "logic/DynamicObj.h"
#include "logic/GamePacketClient.h"
#include "logic/LevelMarking.h"

#include <gtest/gtest.h>

namespace {

using namespace vantr::game;
using editortest::Mode;
using vantr::math::Point2;

class Workshop : public editortest::PlaceEditor
{
protected:
    const core::LevelLocation& level() const override
    {
        // Not in the campaign: a level by its name alone, as the editor opens one.
        static const core::LevelLocation workshop = core::LevelLocation::from_name("workshop");
        return workshop;
    }

    logic::Place& place_at(float x, float y)
    {
        for (logic::Place& place : editor().places())
            if (point(place) == Point2<float>{x, y})
                return place;
        throw std::runtime_error("no place there");
    }
    // Selects the place through a click in select mode.
    void select(const logic::Place& place)
    {
        editor().callbacks().set_mode_4();
        const Point2<float> p = gui::level_position(game(), place.position_curr(game()));
        mouse(platform::WM_LBUTTONDOWN, int(p.x), int(p.y));
        mouse(platform::WM_LBUTTONUP, int(p.x), int(p.y));
        ASSERT_EQ(editor().selected(), &place);
    }
    void drag(int x0, int y0, std::initializer_list<Point2<int>> steps)
    {
        mouse(platform::WM_LBUTTONDOWN, x0, y0);
        for (const Point2<int>& step : steps) {
            mouse(platform::WM_MOUSEMOVE, step.x, step.y);
            frame();
        }
    }
};

TEST_F(Workshop, PlanesStepWithinTheLevelAndANewPlaceGoesAboveItsPlane)
{
    enter();
    ASSERT_EQ(game().planes().size(), 2u);
    key(0xBD);
    EXPECT_EQ(editor().current_plane(), 0) << "minus at the first plane";
    key(0xBB);
    EXPECT_EQ(editor().current_plane(), 1);
    key(0xBB);
    EXPECT_EQ(editor().current_plane(), 1) << "plus at the last plane";

    // The back wall's places stand on levels 16, 17 and 18 over the
    // background's 0: without the two highest a new place gets 17, on the
    // emptied plane 0.
    const auto add_at = [&](int x, int y) {
        editor().callbacks().set_mode_0();
        mouse(platform::WM_LBUTTONDOWN, x, y);
        mouse(platform::WM_LBUTTONUP, x, y);
        return editor().selected()->position_curr(game()).level();
    };
    for (float x : {800.0f, 500.0f}) {
        editor().select_place(std::find_if(editor().places().begin(), editor().places().end(),
                                           [&](const logic::Place& p) { return point(p).x == x && point(p).y == 200.0f; }));
        key(platform::VK_DELETE);
    }
    EXPECT_EQ(add_at(400, 400), 17);
    while (true) {
        auto on_back = std::find_if(editor().places().begin(), editor().places().end(), [&](const logic::Place& p) {
            return p.position_curr(game()).plane_index() == 1;
        });
        if (on_back == editor().places().end())
            break;
        editor().select_place(on_back);
        key(platform::VK_DELETE);
    }
    EXPECT_EQ(add_at(400, 400), 0);
}

TEST_F(Workshop, ACornerLocksToAnEdgeBeforeItStretchesItAndAnEdgeSlidesAlongItself)
{
    enter();
    logic::Place& shelf = place_at(400.0f, 520.0f);
    select(shelf);
    editor().callbacks().set_mode_1();
    const auto quad = [&]() -> const logic::TextureQuad& { return shelf.position_curr(game()).image_quad(); };
    const logic::TextureQuad before = quad();
    const Point2<float> base = gui::level_position(game(), shelf.position_curr(game()));
    const Point2<float> c0 = base + before.corner(0);

    // Corner 0 (top left): a pass without a pixel's movement along either
    // edge leaves it; equal projections then lock it towards corner 1.
    drag(int(c0.x), int(c0.y), {{int(c0.x), int(c0.y)}});
    ASSERT_TRUE(editor().is_dragging());
    const int x0 = int(c0.x), y0 = int(c0.y);
    mouse(platform::WM_MOUSEMOVE, x0 - 2, y0 - 2);
    frame();
    EXPECT_EQ(quad().corner(0), before.corner(0)) << "the locking pass moves nothing";
    mouse(platform::WM_MOUSEMOVE, x0 - 7, y0 - 2);
    frame();
    EXPECT_NEAR(quad().corner(0).x, before.corner(0).x - 5.0f, 0.01f) << "along the edge to corner 1";
    EXPECT_NEAR(quad().corner(0).y, before.corner(0).y, 0.01f);
    EXPECT_NEAR(quad().corner(1).x, before.corner(1).x + 5.0f, 0.01f) << "its neighbour the other way";
    mouse(platform::WM_LBUTTONUP, x0 - 7, y0 - 2);

    // Edge 1 (right side, corner 2 towards corner 1): a drag along it moves
    // both its corners.
    const logic::TextureQuad stretched = quad();
    const Point2<float> mid = base + (stretched.corner(1) + stretched.corner(2)) * 0.5f;
    drag(int(mid.x), int(mid.y), {{int(mid.x), int(mid.y) - 6}});
    EXPECT_NEAR(quad().corner(1).y, stretched.corner(1).y - 6.0f, 0.5f);
    EXPECT_NEAR(quad().corner(2).y, stretched.corner(2).y - 6.0f, 0.5f);
    EXPECT_EQ(quad().corner(0), stretched.corner(0));
    mouse(platform::WM_LBUTTONUP, int(mid.x), int(mid.y) - 6);
}

TEST_F(Workshop, AShadowFollowsARightDragFromItsPicture)
{
    enter();
    logic::Place& shelf = place_at(260.0f, 520.0f);
    select(shelf);
    const std::size_t snapshots = editor().undo_document().snapshot_count();
    // A press off the shadow starts no drag but records a snapshot.
    mouse(platform::WM_RBUTTONDOWN, 260, 560);
    EXPECT_FALSE(editor().is_shadow_dragging());
    EXPECT_EQ(editor().undo_document().snapshot_count(), snapshots + 1);
    mouse(platform::WM_RBUTTONUP, 260, 560);

    mouse(platform::WM_RBUTTONDOWN, 262, 522);
    ASSERT_TRUE(editor().is_shadow_dragging());
    mouse(platform::WM_MOUSEMOVE, 272, 527);
    frame();
    EXPECT_EQ(shelf.m_obj_creation_data.shadow_offset, (Point2<float>{10.0f, 5.0f}));
    mouse(platform::WM_RBUTTONUP, 272, 527);
    EXPECT_FALSE(editor().is_shadow_dragging());
}

TEST_F(Workshop, AMaskTakesItsSourceFromAnotherPlaceAndIsPaintedWithTheBrush)
{
    enter();
    logic::Place& shelf = place_at(120.0f, 520.0f);
    select(shelf);
    editor().callbacks().set_mode_3();
    mouse(platform::WM_LBUTTONDOWN, 800, 620);  // the urn
    mouse(platform::WM_LBUTTONUP, 800, 620);
    core::ObjsDataReader& reader = session().objs_data_reader();
    const std::string mask_name = shelf.obj_name();
    ASSERT_EQ(mask_name.rfind("mask_urn", 0), 0u) << mask_name;
    const auto mask = reader.find_mask(mask_name);
    ASSERT_TRUE(mask);

    editor().callbacks().set_mode_2();
    editor().callbacks().brush_size = 8.0f;
    const auto painted = [&] {
        std::size_t n = 0;
        for (std::uint8_t a : mask->alpha())
            n += a != 0;
        return n;
    };
    const std::size_t before = painted();
    // The mask's canvas is the urn's picture laid from the urn's point.
    drag(804, 630, {{804, 630}, {810, 630}});
    mouse(platform::WM_LBUTTONUP, 810, 630);
    EXPECT_GT(painted(), before) << "a stroke over the urn's picture";
    reader.remove_mask(mask_name);  // the demo's masks file stays as it was
}

TEST_F(Workshop, RaisingGoesAboveOverlappingObjectsOnlyAndAlwaysTellsTheGame)
{
    enter();
    int levels_changed = 0;
    logic::GamePacketClient client(&session().packets_sender());
    client.connect(44, [&](logic::GameAction&) { ++levels_changed; });
    logic::Place& urn = place_at(800.0f, 620.0f);
    logic::Place& shelf = place_at(680.0f, 520.0f);
    select(shelf);
    editor().callbacks().object_index = int(std::find_if(editor().callbacks().objects.begin(),
                                                         editor().callbacks().objects.end(),
                                                         [](const auto& o) { return o.second == "urn"; }) -
                                            editor().callbacks().objects.begin());
    editor().callbacks().set_object();
    ASSERT_EQ(shelf.obj_name(), "urn");

    gui::EditorDrawLevels levels(desktop(), editor().places(), 0);
    logic::PlacePosition& urn_at = gui::editable_position(game(), urn);
    logic::PlacePosition& shelf_at = gui::editable_position(game(), shelf);
    const auto urn_box = levels.obj_image_box("urn.png", urn_at);
    ASSERT_TRUE(urn_box);
    const float width = urn_box->right - urn_box->left;
    const int urn_level = urn_at.level();
    shelf_at.set_level(urn_level - 3);

    // Touching the urn's box from the left: not above it.
    shelf_at.set_position({urn_at.position().x - width, urn_at.position().y});
    editor().callbacks().raise_place();
    EXPECT_EQ(shelf_at.level(), urn_level - 3);
    EXPECT_EQ(levels_changed, 1);

    // Half over it: just above it, and what stood above moves up one.
    shelf_at.set_position({urn_at.position().x - width / 2, urn_at.position().y});
    editor().callbacks().raise_place();
    EXPECT_EQ(shelf_at.level(), urn_level + 1);
    EXPECT_EQ(urn_at.level(), urn_level);
    EXPECT_EQ(levels_changed, 2);

    editor().callbacks().lower_place();
    EXPECT_EQ(shelf_at.level(), urn_level);
    EXPECT_EQ(urn_at.level(), urn_level + 1) << "the urn made room above";
    EXPECT_EQ(levels_changed, 3);
}

// A right press on the scene while editing places steps the dynamic object
// under the pointer on to its next state.
TEST_F(Workshop, ARightPressOnTheSceneStepsTheDynamicObjectUnderThePointer)
{
    enter();
    tick(3); // the level's objects found by their places
    const auto cabinet = game().dyn_obj("cabinet").lock();
    ASSERT_TRUE(cabinet);
    const int shut = cabinet->state().index;
    // Inside the door's picture, off the editor's window.
    const Point2<float> at = gui::level_position(game(), cabinet->position()) + Point2<float>{20, 20};
    mouse(platform::WM_RBUTTONDOWN, int(at.x), int(at.y));
    mouse(platform::WM_RBUTTONUP, int(at.x), int(at.y));
    EXPECT_NE(cabinet->state().index, shut) << "opened";
    EXPECT_EQ(game().edit_mode(), 1) << "still editing";
}

} // namespace
