#pragma once

#include "gui/app/BasicScreen.h"
#include "gui/render/BrushParams.h"
#include "vantr/Dimensions2.h"
#include "vantr/Point2.h"

#include <memory>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::gui {

class BrushEffect;
class InputControl;
struct BrushMask;

// A developer's canvas for brush strokes: pressing the left button starts
// recording a stroke, moving paints it, releasing ends it. P replays the
// stroke at its recorded speed, R and S start and stop recording, F2 saves
// it as "brush_data.dat" in the working folder and F3 loads that file,
// fitted to the canvas. Escape closes the editor. The canvas size and the
// brush come from "data/properties.xml" ("BrushEffectEditor").
class BrushEffectEditor : public BasicScreen
{
public:
    explicit BrushEffectEditor(ScreenSystem* system);
    ~BrushEffectEditor() override;

    void on_calculate() override;
    void on_screen_control_draw(Vorn::Graphics* g) override;
    void on_back() override;

    // The input rules, by virtual-key code and left button.
    void on_key(int key);
    void on_left_press();
    void on_left_release();

    math::Dimensions2<int> canvas_size() const { return m_canvas_size; }
    const BrushParams& brush() const { return m_brush; }
    const BrushEffect& effect() const { return *m_effect; }

private:
    float m_tick;  // seconds per game tick
    math::Dimensions2<int> m_canvas_size;
    BrushParams m_brush;
    std::shared_ptr<BrushMask> m_brush_mask;
    std::shared_ptr<Vorn::MemoryImage> m_canvas;
    std::unique_ptr<InputControl> m_input;
    math::Point2<int> m_last_mouse;
    std::unique_ptr<BrushEffect> m_effect;

    // A screen position on the canvas.
    math::Point2<float> on_canvas(math::Point2<int> screen_point) const;
    void start_recording();
};

} // namespace vantr::game::gui
