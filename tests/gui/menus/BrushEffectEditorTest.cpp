// The brush-effect editor: its canvas and brush from the properties, the
// stroke painted with the pointer, its replay, and the data file saved and
// loaded at another canvas size.

#include "GuiTestApp.h"
#include "menus/QuietController.h"

#include "framework/graphics/MemoryImage.h"
#include "gui/app/ScreenFactories.h"
#include "gui/render/BrushEffect.h"
#include "gui/menus/BrushEffectEditor.h"
#include "logic/MotionCurves.h"
#include "support/ProcessLog.h"
#include "lumora/gui/Input.h"
#include "lumora/gui/KeyPressEvent.h"
#include "lumora/gui/SelectPressEvent.h"
#include "lumora/gui/SelectReleaseEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using vantr::game::gui::BrushEffect;
using vantr::game::gui::BrushEffectEditor;
using Point = vantr::math::Point2<float>;

namespace {

// In these tests P replays, R starts a recording, S stops, F2 saves and F3 loads the stroke.
constexpr int kKeyP = 80, kKeyR = 82, kKeyS = 83, kKeyF2 = 113, kKeyF3 = 114, kEscape = 27;

// Runs the editor without window messages: the pointer is set directly in the input state, keys
// and buttons are dispatched as events, and each calculate() is one tick. A moved pointer reaches
// the stroke with the next tick.
class BrushEditor : public testing::Test
{
protected:
    guitest::GuiTestApp app;
    std::shared_ptr<BrushEffectEditor> editor;

    BrushEditor()
    {
        app.make_skins("");
        app.make_screen_system();
        app.system->set_pending_controller(
            std::make_shared<menutest::QuietController>(app.system.get(), &app.profile_list));
        app.system->calculate();
    }

    void write_properties(const std::string& body)
    {
        testsupport::write_file(app.folder.path() / "data/properties.xml", "<root>" + body + "</root>");
    }
    // Full alpha and no smoothing give the brush a hard edge, so the tests can compare canvas
    // alphas with exactly 0 and 255.
    void open(const std::string& dimensions = "200;100")
    {
        write_properties("<BrushEffectEditor dimensions=\"" + dimensions +
                         "\"><BrushParams size=\"10\" alpha_max=\"255\" smooth_len=\"0\"/></BrushEffectEditor>");
        open_as_written();
    }
    // Builds the editor from whatever properties file was written last, so a test can supply
    // incomplete ones.
    void open_as_written()
    {
        auto screen = vantr::game::gui::create_brush_effect_editor_screen(app.system.get());
        editor = std::dynamic_pointer_cast<BrushEffectEditor>(screen);
        ASSERT_NE(editor, nullptr);
        app.system->push_screen(editor.get());
        app.system->calculate();
    }

    void move(int x, int y) { app.system->input().set_position({x, y}); }
    void key(int code)
    {
        vantr::lumora::KeyPressEvent event(app.system->input(), code, false);
        app.system->dispatch(event);
    }
    // One helper for press and release; the event is built from the input state and so follows the
    // last move().
    template <class Event>
    void button()
    {
        Event event(app.system->input());
        app.system->dispatch(event);
    }
    int canvas_alpha(int x, int y) const
    {
        const auto& image = editor->effect().current_image();
        // Alpha is the top byte of the pixel; the shift is on an unsigned value, so 255 does not
        // come out negative.
        return static_cast<int>(image->GetBits()[y * image->GetWidth() + x] >> 24);
    }
};

TEST_F(BrushEditor, APressedPointerPaintsAStrokeThatReplaysAtItsSpeed)
{
    open();
    EXPECT_EQ(editor->canvas_size(), vantr::math::Dimensions2<int>(200, 100));
    EXPECT_EQ(editor->brush().size, 10.0f);
    EXPECT_EQ(canvas_alpha(100, 50), 255) << "the canvas is opaque black before any stroke";

    move(20, 50);
    // The tick before the press lets the editor see the pointer at (20, 50), where the stroke is
    // to begin.
    app.system->calculate();
    button<vantr::lumora::SelectPressEvent>();
    EXPECT_EQ(editor->effect().state(), BrushEffect::kRecording);
    EXPECT_EQ(canvas_alpha(100, 50), 0) << "a recording starts from a transparent copy";
    // Eight moves, from 40 to 180 in steps of 20, each followed by one tick.
    for (int x = 40; x <= 180; x += 20) {
        move(x, 50);
        app.system->calculate();
    }
    button<vantr::lumora::SelectReleaseEvent>();
    EXPECT_EQ(editor->effect().state(), BrushEffect::kIdle);
    EXPECT_EQ(canvas_alpha(100, 50), 255);
    // The stroke runs along y = 50, so this point is 10 pixels off its line.
    EXPECT_EQ(canvas_alpha(100, 60), 0) << "beyond the brush";
    const float tick = static_cast<float>(app.system->tick_ms()) / 1000.0f;
    // The start has time 0 and the eight moves add a tick each, so nine keys span eight ticks.
    EXPECT_FLOAT_EQ(editor->effect().duration(), 8 * tick) << "one key per tick";

    key(kKeyP);
    EXPECT_EQ(editor->effect().state(), BrushEffect::kPlaying);
    EXPECT_EQ(canvas_alpha(100, 50), 0) << "the replay starts from an empty canvas";
    // Four ticks of 20 pixels bring the replay from x = 20 to x = 100; x = 120 would take a fifth.
    for (int i = 0; i < 4; ++i)
        app.system->calculate();
    EXPECT_EQ(canvas_alpha(100, 50), 255) << "half the ticks bring it half way";
    EXPECT_EQ(canvas_alpha(120, 50), 0);
    // Nine ticks in all, one more than the stroke's eight, so that the replay has passed its end.
    for (int i = 0; i < 5; ++i)
        app.system->calculate();
    EXPECT_TRUE(editor->effect().finished());
    key(kKeyS);
    EXPECT_EQ(editor->effect().state(), BrushEffect::kIdle);

    key(kEscape);
    app.system->calculate();
    EXPECT_TRUE(editor->closed());
}

TEST_F(BrushEditor, RecordingAgainStartsAFreshStrokeAndAnEmptyReplayEndsAtOnce)
{
    open();
    key(kKeyP);
    app.system->calculate();
    EXPECT_TRUE(editor->effect().finished()) << "nothing recorded";

    move(20, 20);
    app.system->calculate();
    key(kKeyR);
    move(60, 20);
    app.system->calculate();
    // The stroke from (20, 20) to (60, 20) crosses this point.
    EXPECT_EQ(canvas_alpha(40, 20), 255);
    key(kKeyR);
    EXPECT_EQ(canvas_alpha(40, 20), 0) << "the canvas is cleared";
    // The single key is the start of the new recording, made by the key press itself with no tick
    // since.
    ASSERT_EQ(editor->effect().path().positions.size(), 1u) << "the old path is gone";
    EXPECT_EQ(editor->effect().path().positions[0].second, Point(60, 20)) << "at the last pointer position";
}

TEST_F(BrushEditor, AStrokeSavedOnALargerCanvasLoadsFittedToThisOne)
{
    open("400;200");
    move(100, 100);
    app.system->calculate();
    // With R as the start and one tick after the move, the saved path has exactly two keys.
    key(kKeyR);
    move(300, 100);
    app.system->calculate();
    key(kKeyS);
    key(kKeyF2);

    open("200;100");
    key(kKeyF3);
    const auto& keys = editor->effect().path().positions;
    ASSERT_EQ(keys.size(), 2u);
    // Both sides shrink by half, 400 to 200 and 200 to 100, so (100, 100) becomes (50, 50) and
    // (300, 100) becomes (150, 50).
    EXPECT_EQ(keys[0].second, Point(50, 50));
    EXPECT_EQ(keys[1].second, Point(150, 50));
    // The properties give this editor a brush of 10 as well, so 5 can only come from the loaded
    // stroke.
    EXPECT_EQ(editor->effect().brush().size, 5.0f) << "the brush halves too";
}

TEST_F(BrushEditor, MissingPropertiesAreReportedAndTheEditorStillOpens)
{
    struct Case
    {
        const char* what;
        std::string properties;
        int width;
        // Text of the failed check that is expected in the log, exactly once.
        const char* check;
    };
    for (const Case& c : {Case{"no dimensions", "<BrushEffectEditor/>", 0, "EXPECT: xml_reader.exists(size_key)"},
                          Case{"no brush", "<BrushEffectEditor dimensions=\"30;20\"/>", 30,
                               "EXPECT: brush_params_loaded"}}) {
        write_properties(c.properties);
        // Begun before the editor opens, so that the messages of its construction are counted.
        testsupport::ProcessLog log;
        open_as_written();
        EXPECT_EQ(log.count(c.check), 1u) << c.what;
        EXPECT_EQ(editor->canvas_size().width, c.width) << c.what;
        // Nothing was saved in this test, so loading finds no file; in the first case it is also
        // tried on a canvas of width 0.
        key(kKeyF3);
        EXPECT_GE(log.count("brush_data.dat"), 1u) << "a failed load is reported: " << c.what;
    }
}

} // namespace
