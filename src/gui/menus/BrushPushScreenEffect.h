#pragma once

#include "gui/app/ImageCache.h"
#include "gui/render/BrushEffect.h"
#include "lumora/gui/PushScreenEffect.h"

#include <string>

namespace Vorn {
class Image;
}

namespace vantr::game::gui {

// Brings a dialog in by painting its content along a recorded brush stroke
// over its panel, which shows whole from the first frame, while a brush
// picture follows the stroke and the screens below darken.
class BrushPushScreenEffect : public vantr::lumora::PushScreenEffect
{
public:
    // The stroke, its time and the box to reveal are read from the common
    // skin at `skin_path` when the effect starts.
    BrushPushScreenEffect(vantr::lumora::BasicScreen* screen, const std::string& skin_path);

    void start() override;
    bool step() override;
    void on_draw(Vorn::Graphics* g) override;

    const std::string& skin_path() const { return m_skin_path; }
    const BrushEffect& brush_effect() const { return m_brush_effect; }
    // The part of the captured screen revealed, in its coordinates; empty
    // when the whole capture is.
    struct Box
    {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    const Box& box() const { return m_box; }

private:
    std::string m_skin_path;
    int m_width;   // of the window
    int m_height;
    float m_dt;    // seconds per game tick
    Vorn::Image* m_screen_background_image = nullptr;
    BrushEffect m_brush_effect;
    ImageCache m_images;
    Box m_box;
};

} // namespace vantr::game::gui
