// The place editor in the running hall, driven as a developer drives it:
// keys and mouse through the level desktop, with "debug/@cheating" on.

#include "PlaceEditorFixture.h"

#include "gui/editor/MoveablePoint_Place.h"
#include "gui/editor/MoveablePoint_TextureCorner.h"
#include "framework/app/widgets/WidgetManager.h"
#include "gui/render/PlaceRenderer.h"
#include "logic/LevelMarking.h"
#include "logic/Place.h"
#include "support/TempDir.h"
#include "vantr/IFStream.h"
#include "lumora/gui/Control_Impl_.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

namespace {

using namespace vantr::game;
using editortest::Mode;
using editortest::PlaceEditor;

TEST_F(PlaceEditor, AnEditingRunAddsDragsDeletesUndoesSavesAndLeaves)
{
    ASSERT_NE(desktop().editing().editor(), nullptr);
    EXPECT_FALSE(editor().is_visible()) << "hidden until F4";
    enter();
    EXPECT_TRUE(editor().is_visible());
    const std::size_t marked = game().level_marking().places().size();
    ASSERT_EQ(editor().places().size(), marked);

    // Mode 0: a click where no place is adds one on top of the plane and
    // selects it; the same press drags it.
    int highest = 0;
    for (const logic::Place& place : editor().places())
        highest = std::max(highest, place.position_curr(game()).level());
    mouse(platform::WM_LBUTTONDOWN, 500, 60);
    ASSERT_EQ(editor().places().size(), marked + 1);
    const logic::Place* added = editor().selected();
    ASSERT_EQ(added, &editor().places().back());
    EXPECT_EQ(added->position_curr(game()).level(), std::max(highest + 1, 11)) << "above the door's states too";
    EXPECT_TRUE(editor().is_dragging());
    mouse(platform::WM_MOUSEMOVE, 530, 75);
    frame();
    EXPECT_EQ(point(*added), (vantr::math::Point2<float>{530.0f, 75.0f}));
    EXPECT_EQ(editor().callbacks().pos_x, 530.0f);
    mouse(platform::WM_LBUTTONUP, 530, 75);
    EXPECT_FALSE(editor().is_dragging());

    // A click beside it (within the pick radius) selects it instead of adding.
    mouse(platform::WM_LBUTTONDOWN, 534, 75);
    mouse(platform::WM_LBUTTONUP, 534, 75);
    EXPECT_EQ(editor().places().size(), marked + 1);

    key(platform::VK_DELETE);
    EXPECT_EQ(editor().places().size(), marked);
    EXPECT_EQ(editor().selected(), nullptr);
    key('Z');
    ASSERT_EQ(editor().places().size(), marked + 1);
    EXPECT_EQ(point(editor().places().back()), (vantr::math::Point2<float>{530.0f, 75.0f}));
    key('X');
    EXPECT_EQ(editor().places().size(), marked);
    key('Z');
    ASSERT_EQ(editor().places().size(), marked + 1);
    EXPECT_EQ(desktop().editing().editor()->places().back().id, game().level_marking().next_place_id() - 1);

    // Saved beside the test, not over the demo's hall.
    game().level_marking().set_file_name("saved/hall");
    editor().callbacks().save();
    logic::LevelMarking reread;
    vantr::io::IFStream in("saved/hall.dat", 1, 13);
    reread.read_dat(in);
    const std::vector<logic::Place> working(editor().places().begin(), editor().places().end());
    EXPECT_EQ(reread.places(), working);
    EXPECT_EQ(game().level_marking().places(), working);
    EXPECT_TRUE(boxes.empty());

    // Out with every place gone: the automatic marking cannot fill the level.
    while (!editor().places().empty()) {
        editor().select_place(editor().places().begin());
        key(platform::VK_DELETE);
    }
    key(platform::VK_F4);
    EXPECT_EQ(game().edit_mode(), 0);
    EXPECT_FALSE(editor().is_visible());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].text,
              "Алгоритм авторазметки не всегда сможет заполнить уровень в соответствии с заданием");
    EXPECT_TRUE(game().level_marking().places().empty());
}

// Letters typed into a field are not the editor's commands: while a field
// of the editor takes the keys, Delete, copy ('C') and redo ('X') leave the
// places alone, and Delete waits for no field of the window to take them;
// undo ('Z') and the developer's keys never answer a press as handled.
TEST_F(PlaceEditor, AFailedSaveKeepsTheMarkingAndSaysWhy)
{
    enter();
    const std::vector<logic::Place> marked = game().level_marking().places();
    editor().select_place(editor().places().begin());
    key(platform::VK_DELETE);
    std::filesystem::create_directories("locked/hall.dat");  // a folder where the file should go
    game().level_marking().set_file_name("locked/hall");
    editor().callbacks().save();
    EXPECT_EQ(game().level_marking().places(), marked);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("locked/hall.dat"), std::string::npos) << boxes[0].text;
}

TEST_F(PlaceEditor, PlaceRenderersLiveOnlyInEditMode)
{
    const auto place_renderers = [this] {
        std::size_t n = 0;
        for (const auto& renderer : desktop().renderers())
            n += dynamic_cast<gui::PlaceRenderer*>(renderer.get()) != nullptr;
        return n;
    };
    enter();
    frame();
    EXPECT_EQ(place_renderers(), editor().places().size());
    key(platform::VK_F4);
    frame();
    EXPECT_EQ(place_renderers(), 0u);
}

// A place without positions shows the shared default one; fitting it to its
// picture gives the place a position of its own and leaves the default be.
TEST_F(PlaceEditor, APlaceWithoutPositionsIsFittedInAPositionOfItsOwn)
{
    enter();
    const logic::PlacePosition untouched;
    logic::Place bare;
    bare.m_obj_creation_data.obj_name = "portrait";
    gui::PlaceRenderer renderer(&desktop(), &bare);
    renderer.update(0.0f);
    EXPECT_EQ(logic::ObjCreationData().first_position(), untouched) << "the shared default is no place's";
    ASSERT_EQ(bare.m_obj_creation_data.positions.size(), 1u);
    EXPECT_NE(bare.m_obj_creation_data.positions[0].image_quad(), untouched.image_quad()) << "fitted to the portrait";
}

// Slot 9 after the catalogue has changed an object's rows: the places are
// fitted to the new frames, not to those the skin worked out before.
TEST_F(PlaceEditor, RefittingAllFollowsTheCataloguesNewRows)
{
    enter();
    frame();
    logic::Place* hat = nullptr;
    for (logic::Place& place : editor().places())
        if (place.obj_name() == "hat")
            hat = &place;
    ASSERT_NE(hat, nullptr);
    const auto height = [&] {
        const logic::TextureQuad& quad = hat->position_curr(game()).image_quad();
        return quad.corner(3).y - quad.corner(0).y;
    };
    const float one_row = height();
    ASSERT_GT(one_row, 0.0f);

    std::filesystem::copy("data/logic/objects", "objects", std::filesystem::copy_options::recursive);
    menutest::DemoDataApp::configure("data/@objects_folder", "objects");
    std::string statics = testsupport::read_file("objects/Static.xml");
    const std::string picture = "file_name=\"hat.png\"";
    ASSERT_NE(statics.find(picture), std::string::npos);
    statics.replace(statics.find(picture), picture.size(), picture + " num_rows=\"2\"");
    testsupport::write_file("objects/Static.xml", statics);
    editor().callbacks().refit_all();
    EXPECT_FLOAT_EQ(height(), one_row / 2) << "two rows: a frame half the picture's height";
    frame();
    EXPECT_FLOAT_EQ(height(), one_row / 2) << "and so the renderer keeps it";
}

// Keys typed into a field are the field's: a field of the editor holds back
// every editing key, a field anywhere else holds back Delete alone.
TEST_F(PlaceEditor, KeysTypedIntoAFieldAreNotTheEditors)
{
    enter();
    Vorn::WidgetManager& manager = *editor().widget().mWidgetManager;
    vantr::lumora::Control own_field(editor(), "");
    vantr::lumora::Control other_field(desktop(), "");
    const std::size_t marked = editor().places().size();
    const auto delete_first = [this] {
        editor().select_place(editor().places().begin());
        key(platform::VK_DELETE);
    };
    delete_first();
    ASSERT_EQ(editor().places().size(), marked - 1);

    manager.SetFocus(&own_field.widget());
    key('Z');
    EXPECT_EQ(editor().places().size(), marked - 1) << "no undo while the editor's field has the focus";
    delete_first();
    EXPECT_EQ(editor().places().size(), marked - 1) << "nor a deletion";

    manager.SetFocus(&other_field.widget());
    key('Z');
    EXPECT_EQ(editor().places().size(), marked) << "a field elsewhere lets the undo through";
    delete_first();
    EXPECT_EQ(editor().places().size(), marked) << "but not the deletion";

    manager.SetFocus(nullptr);
    delete_first();
    EXPECT_EQ(editor().places().size(), marked - 1);
}

// The handles' reserved slot is never called by the editor.
TEST_F(PlaceEditor, AHandlesReservedSlotIsNotImplemented)
{
    enter();
    logic::Place& place = editor().places().front();
    gui::MoveablePoint_Place point(game(), place, {0, 0});
    gui::MoveablePoint_TextureCorner corner(game(), place, 0, {0, 0}, {0, 0});
    for (gui::MoveablePoint* handle : std::initializer_list<gui::MoveablePoint*>{&point, &corner}) {
        try {
            handle->reserved();
            ADD_FAILURE() << "answered";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find("NOT IMPLEMENTED"), std::string::npos) << error.what();
        }
    }
}

TEST_F(PlaceEditor, AModeChangeDropsTheHandleAndKeysStepThePlanesWithinTheLevel)
{
    enter();
    mouse(platform::WM_LBUTTONDOWN, 500, 60);
    ASSERT_TRUE(editor().is_dragging());
    editor().callbacks().set_mode_4();
    EXPECT_FALSE(editor().is_dragging());
    EXPECT_EQ(editor().mode(), Mode::select);
    mouse(platform::WM_LBUTTONUP, 500, 60);

    // The hall has one plane: neither key leaves it.
    key(0xBB);
    EXPECT_EQ(editor().current_plane(), 0);
    key(0xBD);
    EXPECT_EQ(editor().current_plane(), 0);
}

TEST_F(PlaceEditor, AClickOutsideTheFirstWindowNeitherSelectsNorAdds)
{
    enter();
    const std::size_t before = editor().places().size();
    mouse(platform::WM_LBUTTONDOWN, 1030, 60);
    mouse(platform::WM_LBUTTONUP, 1030, 60);
    EXPECT_EQ(editor().places().size(), before);
    EXPECT_EQ(editor().selected(), nullptr);
}

// The pick radius is at least 6 pixels; the squares are twice the radius.
TEST_F(PlaceEditor, PickRadiusAndSquareSizeFollowTheConfiguredRadius)
{
    struct Case
    {
        const char* radius;
        float pick, square;
    };
    for (const Case& c : {Case{"3", 6.0f, 6.0f}, Case{"10", 10.0f, 20.0f}}) {
        menutest::DemoDataApp::configure("editor/@place_radius", c.radius);
        EXPECT_EQ(gui::EditorInterface::pick_radius(), c.pick) << c.radius;
        EXPECT_EQ(2 * gui::EditorInterface::place_radius(), c.square) << c.radius;
    }
    enter();
    editor().callbacks().set_mode_0();
    mouse(platform::WM_LBUTTONDOWN, 500, 60);
    mouse(platform::WM_LBUTTONUP, 500, 60);
    const std::size_t with_one = editor().places().size();
    mouse(platform::WM_LBUTTONDOWN, 509, 60);  // within 10
    mouse(platform::WM_LBUTTONUP, 509, 60);
    EXPECT_EQ(editor().places().size(), with_one);
    mouse(platform::WM_LBUTTONDOWN, 511, 60);  // beyond it
    mouse(platform::WM_LBUTTONUP, 511, 60);
    EXPECT_EQ(editor().places().size(), with_one + 1);
}

// Without the developers' switch the level has no editor and F4 is no key.
class PlayersLevel : public editortest::PlaceEditor
{
protected:
    void before_start() override { cheating = "false"; }
};

TEST_F(PlayersLevel, HasNoEditor)
{
    EXPECT_EQ(desktop().editing().editor(), nullptr);
    key(platform::VK_F4);
    EXPECT_EQ(game().edit_mode(), 0);
}

} // namespace
