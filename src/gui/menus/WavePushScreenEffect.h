#pragma once

#include "gui/menus/FaderPushScreenEffect.h"

namespace vantr::game::gui {

// Brings a screen in as horizontal strips that sway sideways on a sine
// wave calming down as the picture fades in. Without 3D acceleration the
// screen comes in at once: the wave starts at full progress and ends at its
// first step.
class WavePushScreenEffect : public vantr::copper_vale::FaderPushScreenEffect
{
public:
    // The wave's shape comes from the common skin's "menu/wave_push_screen_effect".
    explicit WavePushScreenEffect(vantr::lumora::BasicScreen* screen);

    void start() override;
    bool step() override;
    void on_draw(Vorn::Graphics* g) override;

    float phase() const { return m_phase; }
    float amplitude() const { return m_amplitude; }
    int segment_height() const { return m_segment_height; }

private:
    int m_segment_height;
    float m_phase = 0.0f;     // radians
    float m_amplitude = 0.0f; // pixels
    float m_wave_speed;       // radians per second
    float m_amplitude_max;    // pixels
    float m_stretching;       // radians per pixel row
};

} // namespace vantr::game::gui
