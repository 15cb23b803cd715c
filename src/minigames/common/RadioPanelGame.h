#pragma once

namespace vantr::game::gui {

// What the radio panel calls of the radio game; the radio game implements it.
class RadioPanelGame
{
public:
    virtual ~RadioPanelGame() = default;

    // 0 tuning the wave, 1 tuned and changing over to sending, 2 sending.
    virtual int stage() const = 0;
    // 0 to 255, growing while the stage is 1.
    virtual float background_1_alpha() const = 0;
    virtual void inc_wave_user_length() = 0;
    virtual void dec_wave_user_length() = 0;
    virtual void inc_wave_user_amplitude() = 0;
    virtual void dec_wave_user_amplitude() = 0;
    virtual void submit_wave_user() = 0;
    // The transmitter key went down (the game notes the time) and came up
    // (the time held becomes a dot or a dash).
    virtual void transmitter_pressed() = 0;
    virtual void transmitter_released() = 0;
};

} // namespace vantr::game::gui
