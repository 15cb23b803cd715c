// The record the place editor shares with its dialog: the lists it fills
// from the hall's catalogue and campaign, the values of a selection, the
// sliders that record no snapshot, and the dialog library absent and present.

#include "PlaceEditorFixture.h"

#include "framework/graphics/Color.h"
#include "gui/editor/EditorCallbacks.h"
#include "logic/DynamicObj.h"
#include "platform/system/LibraryLoader.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace vantr::game;
using editortest::PlaceEditor;

// The table fits b = 1 + 3a with a = -hue, brought into range at both ends: hue -0.5 gives 2.5,
// while hue 0.5 gives a = -0.5, then 1.5, so b = 5.5. Hues two apart therefore share a colour, as
// the rows for -1.5 and 0.5 show. The half-way channel is expected as 127: 127.5 cut off, not
// rounded.
TEST(EditorHue, HueTurnsIntoAColourOfTheWheel)
{
    struct Case
    {
        float hue;
        int r, g, b;
    };
    // One hue in each sixth of the wheel, away from the borders.
    const Case cases[] = {
        {0.0f, 255, 0, 0},            // b = 1
        {-1.0f / 6.0f, 255, 127, 0},  // b = 1.5
        {-0.5f, 127, 255, 0},         // b = 2.5
        {-5.0f / 6.0f, 0, 255, 127},  // b = 3.5
        {-1.0f, 0, 255, 255},         // b = 4
        {-7.0f / 6.0f, 0, 127, 255},  // b = 4.5
        {-1.5f, 127, 0, 255},         // b = 5.5
        {0.5f, 127, 0, 255},          // a = 1.5 after adding 2
        {1.0f / 6.0f, 255, 0, 127},   // b = 6.5, less 6
    };
    for (const Case& c : cases) {
        const Vorn::Color color = gui::EditorInterface::hue_to_color(c.hue);
        EXPECT_EQ(color.mRed, c.r) << c.hue;
        EXPECT_EQ(color.mGreen, c.g) << c.hue;
        EXPECT_EQ(color.mBlue, c.b) << c.hue;
        EXPECT_EQ(color.mAlpha, 255) << c.hue;
    }
}

TEST_F(PlaceEditor, TheListsShowTheHallsCatalogueDynamicObjectsAndLevels)
{
    enter();
    gui::EditorCallbacks& record = editor().callbacks();
    ASSERT_FALSE(record.objects.empty());
    EXPECT_EQ(record.objects.front(), (std::pair<std::string, std::string>{"<empty>", "<empty>"}));
    // An entry is a pair, and the search goes by its second string, the one that is compared with
    // a place's object name further down.
    const auto has_object = [&](const std::string& name) {
        return std::any_of(record.objects.begin(), record.objects.end(),
                           [&](const auto& entry) { return entry.second == name; });
    };
    EXPECT_TRUE(has_object("cup_red"));
    EXPECT_FALSE(has_object("hall_door")) << "dynamic objects are not offered";
    // -1 means that no row is chosen. It differs from 0, which is the "<empty>" row and a real
    // choice.
    EXPECT_EQ(record.object_index, -1);

    ASSERT_FALSE(record.shadows.empty());
    EXPECT_EQ(record.shadows.front(), "<empty>");
    EXPECT_EQ(record.shadow_index, -1);

    // The whole list is compared, so a dynamic object added to the demo hall makes this line fail
    // until it is listed here.
    EXPECT_EQ(record.dyn_objs, (std::vector<std::pair<std::string, int>>{{"door", 3}}));

    ASSERT_EQ(record.level_names.size(), editor().levels().size());
    const auto hall_at = std::find(record.level_names.begin(), record.level_names.end(), "hall");
    ASSERT_NE(hall_at, record.level_names.end());
    EXPECT_EQ(record.level_index, hall_at - record.level_names.begin()) << "the running level is selected";
    EXPECT_NE(std::find(record.level_names.begin(), record.level_names.end(), "/dialogs/keeper"),
              record.level_names.end())
        << "the dialogs folder's levels follow the campaign's";

    // Opening the running level changes nothing.
    const logic::Place* first = &editor().places().front();
    // The level to open is read from level_index, which still points at the hall. The front place
    // keeping its address shows that the list was not filled anew.
    record.open_level();
    EXPECT_EQ(&editor().places().front(), first);
    EXPECT_EQ(desktop().level().name, "hall");

    // Another one takes the desktop there with its own places.
    const auto keeper = std::find(record.level_names.begin(), record.level_names.end(), "/dialogs/keeper");
    record.level_index = int(keeper - record.level_names.begin());
    // From here on the checks go through desktop(), editor() and game() again, since each looks up
    // what belongs to the level now running.
    record.open_level();
    EXPECT_EQ(desktop().level().name, "/dialogs/keeper");
    EXPECT_TRUE(editor().places().empty());
    // Edit mode carries over to the newly opened level without another F4.
    EXPECT_EQ(game().edit_mode(), 1);
}

TEST_F(PlaceEditor, ASelectionFillsTheValuesAndNoneResetsThemButTheParent)
{
    enter();
    gui::EditorCallbacks& record = editor().callbacks();
    // This local hides the fixture's key() method for the rest of the test. The iterator is used
    // to the end, so no undo or redo may come in between: they replace the places.
    const auto key = std::find_if(editor().places().begin(), editor().places().end(),
                                  [](const logic::Place& place) { return place.obj_name() == "key"; });
    ASSERT_NE(key, editor().places().end());
    editor().select_place(key);
    EXPECT_EQ(record.pos_x, 780.0f);
    EXPECT_EQ(record.pos_y, 330.0f);
    // Checked before the cast below, which would turn -1 into a huge index.
    ASSERT_GE(record.object_index, 0);
    EXPECT_EQ(record.objects[std::size_t(record.object_index)].second, "key");

    record.parent_id = "door";
    // The end iterator stands for no selection. The fields go back to their defaults, but the
    // parent typed in just before stays.
    editor().select_place(editor().places().end());
    EXPECT_EQ(record.pos_x, 0.0f);
    EXPECT_EQ(record.scale, 1.0f);
    EXPECT_TRUE(record.cache_flag);
    EXPECT_EQ(record.parent_id, "door");

    // An id no dynamic object has is cleared and changes nothing.
    editor().select_place(key);
    const std::string parent = key->parent_id();
    record.parent_id = "no such door";
    record.set_parent();
    EXPECT_EQ(record.parent_id, "");
    EXPECT_EQ(key->parent_id(), parent);

    // "<empty>" gives the place no object.
    record.object_index = 0;
    // Row 0 is turned into an empty object name; the label "<empty>" itself must not reach the
    // place.
    record.set_object();
    EXPECT_EQ(key->obj_name(), "");
}

TEST_F(PlaceEditor, SlidersRecordNoSnapshotAndAFailedScaleRestoresTheField)
{
    enter();
    gui::EditorCallbacks& record = editor().callbacks();
    editor().select_place(editor().places().begin());
    // Undo and redo replace the places: each look takes the list afresh.
    const auto place = [&]() -> logic::Place& { return editor().places().front(); };
    // The return types are spelled out because a lambda would otherwise return a copy, and the
    // checks would look at that instead of the editor's place.
    const auto quad = [&]() -> const logic::TextureQuad& { return place().position_curr(game()).image_quad(); };
    const bool flag = place().editor_flag;

    record.flag1 = !flag;
    // This is the only recorded change before the undo, so the snapshot it takes holds the old
    // flag with brightness and contrast both 0.
    record.set_flag1();  // a snapshot of its own
    for (float brightness : {10.0f, 20.0f, 30.0f}) {
        record.brightness = brightness;
        record.set_brightness();
    }
    record.contrast = 5.0f;
    record.set_contrast();
    EXPECT_EQ(quad().display_values[0], 30.0f);

    // One undo goes back past three brightness steps, the contrast and the flag together. Had each
    // slider step recorded a snapshot, it would only take back the contrast.
    key('Z');
    editor().select_place(editor().places().begin());
    EXPECT_EQ(quad().display_values[0], 0.0f) << "the sliders are taken back";
    EXPECT_EQ(quad().display_values[1], 0.0f);
    EXPECT_EQ(place().editor_flag, flag) << "with the last recorded change before them";

    // Brightness returns as 30, a value set after the last snapshot, so the undo must have kept
    // the state it was leaving.
    key('X');
    editor().select_place(editor().places().begin());
    EXPECT_EQ(quad().display_values[0], 30.0f) << "a redo brings both again";
    EXPECT_EQ(place().editor_flag, !flag);

    // Copied as a number, so the checks below compare with the scale from before the failed call.
    const float scale = quad().scale;
    record.scale = 1e-6f;
    record.set_scale();
    EXPECT_EQ(record.scale, scale) << "the fit failed: the field shows the params again";
    EXPECT_EQ(quad().scale, scale);
}

// A dialog library the test builds in: it keeps the record it was given,
// counts its calls, and binds slot 39.
struct TestDialog
{
    // The library is reached through plain function addresses with no object behind them, so all
    // the state is static and outlives a test unless reset.
    static inline gui::EditorCallbacks* record = nullptr;
    static inline int inits = 0, shows = 0, hides = 0, applies = 0;
    static inline bool init_succeeds = true;

    static void init(gui::EditorCallbacks* callbacks)
    {
        // Counted before the refusal, so a failed init shows up in the count too.
        ++inits;
        if (!init_succeeds)
            return;
        record = callbacks;
        record->editor_apply_params = [] { ++applies; };
    }
    // Follows from the record alone: after a refused init it stays null and this answers false.
    static bool inited() { return record != nullptr; }
    static void show() { ++shows; }
    static void hide() { ++hides; }
    static void dialog() {}
    static void reset(bool succeeds)
    {
        record = nullptr;
        inits = shows = hides = applies = 0;
        init_succeeds = succeeds;
    }
};

class DialogLibrary : public PlaceEditor, public testing::WithParamInterface<bool>
{
protected:
    // The module has to be registered before the level's desktop is made, and the reset has to
    // come first so that the init call is counted and answered as the parameter says.
    void before_start() override
    {
        TestDialog::reset(GetParam());
        platform::register_builtin_module(
            "editor", {{"init_editor_dialog", reinterpret_cast<platform::ProcAddress>(&TestDialog::init)},
                       {"inited_editor_dialog", reinterpret_cast<platform::ProcAddress>(&TestDialog::inited)},
                       {"show_editor_dialog", reinterpret_cast<platform::ProcAddress>(&TestDialog::show)},
                       {"hide_editor_dialog", reinterpret_cast<platform::ProcAddress>(&TestDialog::hide)},
                       {"editor_dialog", reinterpret_cast<platform::ProcAddress>(&TestDialog::dialog)}});
    }
    void TearDown() override
    {
        // The level is taken down while the module is still registered, and the counters are
        // cleared last. The reset also drops the pointer to a record that belongs to the editor.
        PlaceEditor::TearDown();
        platform::unregister_builtin_module("editor");
        TestDialog::reset(true);
    }
};

TEST_P(DialogLibrary, InitGetsTheRecordOnceAndShowAndHideWaitForIt)
{
    const bool inited = GetParam();
    // One call in both runs: a refused init is not tried again during the frames that set up the
    // level.
    EXPECT_EQ(TestDialog::inits, 1);
    enter();
    // enter() has already pressed F4 once to show the dialog; this second press leaves edit mode
    // and hides it.
    key(platform::VK_F4);
    EXPECT_EQ(TestDialog::shows, inited ? 1 : 0);
    EXPECT_EQ(TestDialog::hides, inited ? 1 : 0);
    EXPECT_EQ(TestDialog::record, inited ? &editor().callbacks() : nullptr);
}

TEST_P(DialogLibrary, TheDialogsSlotsChangeTheSelectedPlaceAndItHearsEverySelection)
{
    // Without an init the record is null, and the test reads through it below.
    if (!GetParam())
        GTEST_SKIP() << "only an inited dialog binds its slot";
    enter();
    // Taken as a base because entering may apply more than once; only the later steps are counted
    // exactly.
    const int entered = TestDialog::applies;
    EXPECT_GE(entered, 1) << "on entering edit mode";
    editor().select_place(editor().places().begin());
    EXPECT_EQ(TestDialog::applies, entered + 1);
    gui::EditorCallbacks& record = *TestDialog::record;
    record.pos_x = 12.0f;
    record.pos_y = 34.0f;
    record.slot(13)();  // set_position
    EXPECT_EQ(editor().places().front().position_curr(game()).position(), (vantr::math::Point2<float>{12.0f, 34.0f}));
    key(platform::VK_DELETE);
    // One for the selection and one for the deletion: setting the position through the slot adds
    // none.
    EXPECT_EQ(TestDialog::applies, entered + 2) << "the selection is gone";
}

// Bool() runs each DialogLibrary test twice, with an init that is refused and one that succeeds.
INSTANTIATE_TEST_SUITE_P(InitedOrNot, DialogLibrary, testing::Bool());

// The plain fixture registers no "editor" module. The press lands where the hall has no place, so
// the editor adds one and selects it.
TEST_F(PlaceEditor, WithoutTheLibraryTheEditorWorksWithKeysAndMouse)
{
    enter();
    mouse(platform::WM_LBUTTONDOWN, 500, 60);
    mouse(platform::WM_LBUTTONUP, 500, 60);
    EXPECT_NE(editor().selected(), nullptr);
}

} // namespace
