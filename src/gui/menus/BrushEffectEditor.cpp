/*
 * Records and replays brush strokes on a black canvas, driven by the mouse and a few keys. Input
 * handlers only switch the effect between recording, playing and stopped; on_calculate then
 * advances whichever state is current by one tick. Drawing reads the effect's picture and overlays
 * the brush mask. Mouse positions arrive in screen coordinates and are made relative to the
 * control before the effect or the drawing uses them.
 */
#include "gui/menus/BrushEffectEditor.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/app/ScreenSystem.h"
#include "gui/render/BrushMask.h"
#include "gui/menus/InputControl.h"
#include "gui/render/BrushEffect.h"
#include "vantr/Expect.h"
#include "vantr/LogChannel.h"
#include "vantr/MathHelpers.h"
#include "vantr/ProfileScope.h"
#include "lumora/XmlAttributesReader.h"
#include "lumora/gui/Control.h"

#include <exception>

namespace vantr::game::gui {

namespace {

constexpr char kPath[] = "menu/BrushEffectEditor";
constexpr char kProperties[] = "data/properties.xml";
constexpr char kDataFile[] = "brush_data.dat";

constexpr int kKeyPlay = 80;    // P
constexpr int kKeyRecord = 82;  // R
constexpr int kKeyStop = 83;    // S
constexpr int kKeySave = 113;   // F2
constexpr int kKeyLoad = 114;   // F3

// A properties file that does not load yields a size of 0 x 0, which then sets the size of both
// the control and the canvas image.
math::Dimensions2<int> read_canvas_size()
{
    lumora::XmlAttributesReader xml_reader;
    if (!xml_reader.load(kProperties))
        return {};
    const std::string size_key = "BrushEffectEditor/@dimensions";
    VANTR_EXPECT(xml_reader.exists(size_key));
    const math::Point2<int> size = math::point2i_from_str(xml_reader.get(size_key));
    return {size.x, size.y};
}

// A developer's save or load that fails is reported and the editor stays.
template <class Action>
void report_failure(Action action)
{
    // Only exceptions derived from std::exception are caught; others pass through to the caller.
    try {
        action();
    } catch (const std::exception& error) {
        LogChannel::start_line(LogChannel::unnamed_error(), error.what()) << std::endl;
    }
}

} // namespace

// The tick is converted from milliseconds to seconds, so 20 ms becomes 0.02; recording and
// playback both advance by it.
BrushEffectEditor::BrushEffectEditor(ScreenSystem* system)
    : BasicScreen(system, kPath), m_tick(static_cast<float>(system->tick_ms()) / 1000.0f),
      m_canvas_size(read_canvas_size()), m_input(std::make_unique<InputControl>()),
      m_last_mouse(system->mouse_position()), m_effect(std::make_unique<BrushEffect>())
{
    m_input->attach(control());
    m_input->set_on_key([this](int key) { on_key(key); });
    m_input->set_on_select_press([this] { on_left_press(); });
    m_input->set_on_select_release([this] { on_left_release(); });
    control().set_dimensions(m_canvas_size);

    const bool brush_params_loaded = m_brush.read_from_attribute_file(kProperties, "BrushEffectEditor/BrushParams");
    VANTR_EXPECT(brush_params_loaded);
    // The mask is built once from the brush just read, so a later change to m_brush would need it
    // built again to keep the drawn brush in step.
    m_brush_mask = create_brush_mask(m_brush);

    m_canvas = std::make_shared<Vorn::MemoryImage>();
    m_canvas->Create(m_canvas_size.width, m_canvas_size.height);
    // The opaque black fill makes the revealed stroke stand out against the white that is drawn
    // beneath the picture.
    m_canvas->FillRect(Vorn::Rect(0, 0, m_canvas_size.width, m_canvas_size.height), Vorn::Color(0, 0, 0, 255),
                       Vorn::DRAWMODE_NORMAL);
    m_effect->set_image(m_canvas);
}

BrushEffectEditor::~BrushEffectEditor() = default;

math::Point2<float> BrushEffectEditor::on_canvas(math::Point2<int> screen_point) const
{
    // With the control at (100, 80), a mouse at (250, 180) becomes (150, 100). The result is not
    // clamped, so points outside the canvas may be negative or exceed its size.
    const math::Point2<int> point = screen_point - control().position();
    return {static_cast<float>(point.x), static_cast<float>(point.y)};
}

void BrushEffectEditor::on_calculate()
{
    BasicScreen::on_calculate();
    const math::Point2<int> mouse = screen_system()->mouse_position();
    // Only one branch runs per tick, and a stopped effect is left untouched.
    if (m_effect->state() == BrushEffect::kRecording)
        m_effect->record(m_tick, on_canvas(mouse));
    else if (m_effect->state() == BrushEffect::kPlaying)
        m_effect->update_play(m_tick);
    // Kept for start_recording, which begins the stroke at the position of the latest tick rather
    // than asking for the mouse again.
    m_last_mouse = mouse;
}

void BrushEffectEditor::on_screen_control_draw(Vorn::Graphics* g)
{
    BasicScreen::on_screen_control_draw(g);
    const ProfileScope scope("BrushEffectEditor::on_draw");
    g->SetColor(Vorn::Color(255, 255, 255));
    // White shows wherever the effect's picture does not cover it, including the whole canvas when
    // there is no picture.
    g->FillRect(0, 0, m_canvas_size.width, m_canvas_size.height);
    if (const auto& image = m_effect->current_image())
        g->DrawImage(*image, 0, 0);
    math::Point2<int> at;
    // During playback the brush follows the recorded stroke; otherwise it follows the mouse.
    // Either way the point is relative to the control, like the canvas itself.
    if (m_effect->state() == BrushEffect::kPlaying) {
        const math::Point2<float> position = m_effect->brush_position();
        at = {static_cast<int>(position.x), static_cast<int>(position.y)};
    } else {
        at = screen_system()->mouse_position() - control().position();
    }
    // Each mask entry is an offset from the brush point with its own alpha, so the brush is drawn
    // piece by piece with its soft parts kept.
    for (const BrushMask::Entry& entry : m_brush_mask->entries) {
        g->SetColor(Vorn::Color(255, 255, 255, entry.alpha));
        g->DrawRect(at.x + entry.x, at.y + entry.y, 1, 1);
    }
}

void BrushEffectEditor::on_back()
{
    screen_system()->pop_screen();
}

void BrushEffectEditor::start_recording()
{
    m_effect->start_recording(on_canvas(m_last_mouse), m_brush, BrushEffect::kReveal);
}

void BrushEffectEditor::on_key(int key)
{
    switch (key) {
    // Passing the stroke's own duration as the play time is what keeps the recorded speed; another
    // value would stretch or squeeze it.
    case kKeyPlay:
        // At the recorded speed, from an empty canvas.
        m_effect->start(BrushEffect::kReveal, m_effect->duration());
        break;
    case kKeyRecord:
        start_recording();
        break;
    case kKeyStop:
        m_effect->stop();
        break;
    case kKeySave:
        report_failure([this] { m_effect->save_brush_data(kDataFile); });
        break;
    case kKeyLoad:
        // A stroke loaded here is not played by itself; the play key starts it.
        report_failure([this] { m_effect->load_brush_data(kDataFile); });
        break;
    default:
        break;
    }
}

void BrushEffectEditor::on_left_press()
{
    start_recording();
}

void BrushEffectEditor::on_left_release()
{
    // This stops the effect whatever its state, so a release during playback ends the playback
    // too.
    m_effect->stop();
}

} // namespace vantr::game::gui
