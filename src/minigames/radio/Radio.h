#pragma once

#include "minigames/radio/ChangingParams.h"
#include "minigames/radio/Wave.h"

#include "minigames/common/RadioPanelGame.h"
#include "lumora/gui/MiniGameBase.h"

#include <memory>
#include <string>

namespace Vorn {
class MemoryImage;
}

namespace vantr::radio {

struct RadioSettings;

// The radio game. Stage 0: the player steps their wave's length and
// amplitude with the panel's buttons until it lies within about half a step
// of a target that drifts to a new random place now and then. Stage 1: the
// player's wave takes the match colour and shakes while the target fades,
// then a second background with the alphabet and the message fades in.
// Stage 2: the message is keyed letter by letter with the panel's
// transmitter key, a short hold for a dot, a longer one for a dash; a wrong
// symbol restarts the letter. Stage 3: the message is sent and the game is
// complete. All times are play time.
class Radio : public lumora::MiniGameBase, public game::gui::RadioPanelGame
{
public:
    static constexpr int kTuning = 0;
    static constexpr int kMatched = 1;
    static constexpr int kTransmitting = 2;
    static constexpr int kComplete = 3;

    Radio();
    ~Radio() override;

    // Fails for the record of another game, and for a message font that the
    // skin does not have.
    void init(std::shared_ptr<lumora::MiniGameSettingsBase> settings) override;
    void reset() override;
    void draw(Vorn::Graphics* g) override;
    void on_select_press() override;
    void on_select_release() override;
    void on_context_press() override;
    void on_context_release() override;
    bool is_complete() override;
    void on_update(float seconds) override;

    // The panel.
    int stage() const override;
    float background_1_alpha() const override;
    void inc_wave_user_length() override;
    void dec_wave_user_length() override;
    void inc_wave_user_amplitude() override;
    void dec_wave_user_amplitude() override;
    void submit_wave_user() override;
    void transmitter_pressed() override;
    void transmitter_released() override;

    const RadioSettings& settings() const;
    // Loaded once per path; a path that does not load stays empty.
    std::shared_ptr<Vorn::MemoryImage> image(const std::string& path);

    const Wave& wave_dst() const;
    const Wave& wave_user() const;
    float target_length() const;
    float target_amplitude() const;
    float matched_progress() const;
    const std::wstring& message_sent() const;
    const std::string& dots_and_dashes_curr() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// The player's value after a press of `step` (negative to go down): the
// press is refused when it would pass a bound, even when a smaller step fits.
float stepped_within(float value, float step, const ChangingParams& range);
// Whether the player's value matches a target: closer than 0.51 steps.
bool matches_target(float target, float value, float step);

} // namespace vantr::radio
