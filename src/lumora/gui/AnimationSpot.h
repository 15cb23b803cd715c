#pragma once

#include "lumora/gui/BasicSpot.h"

#include "vantr/Point2.h"

#include <memory>

namespace Vorn {
class Image;
}

namespace vantr::lumora {

class AnimationData;

// Plays the frames of an animation strip: forward or backward, once or in a
// loop, optionally additive, turned, scaled, faded and at a sub-pixel
// position. A stopped animation rewinds to its first frame and shows it only
// when it is not hidden when stopped.
class AnimationSpot : public BasicSpot
{
public:
    static constexpr int kForward = 0;
    static constexpr int kBackward = 1;

    AnimationSpot();
    ~AnimationSpot() override;

    // Takes the strip's frame table from the skin and the frame size as the
    // spot's size; time and flags stay as they were.
    void set_image(Vorn::Image* image);
    Vorn::Image* frame_image() const;
    // The image must be set first: the frame time divides the run by the
    // frame count.
    void set_play_time(float seconds);
    float play_time() const;
    void set_time(float seconds);

    void set_loop(bool loop);
    bool loop() const;
    // There is no way back to normal drawing.
    void set_additive();
    bool is_additive() const;
    void set_hide_when_stopped(bool hide);
    // kForward or kBackward; any other direction fails on the next update.
    void set_direction(int direction);
    int direction() const;
    void set_angle(float radians);
    float angle() const;
    void set_scale(float scale);
    float scale() const;
    // Clamped to 0..1.
    void set_alpha(float alpha);
    float alpha() const;

    void set_fractional_position(const math::Point2<float>& position);
    math::Point2<float> fractional_position() const;

    // From time 0; nothing without an image.
    void play();
    void stop();
    // Freezes the time; only play clears it.
    void pause();
    bool is_playing() const;

    std::shared_ptr<AnimationData> animation_data() const;
    int frame_count() const;
    int current_frame() const;

    // A copy of the settings that is not playing, at time 0 and (0, 0).
    virtual std::unique_ptr<AnimationSpot> clone() const;

protected:
    void on_draw(Vorn::Graphics* graphics) override;
    bool on_update(float seconds) override;
    void on_moved() override;

private:
    struct State;
    std::unique_ptr<State> m_state;

    // Moves the time by the seconds; true when a run without loop ended.
    bool advance(float seconds);
    // True when the current frame changed.
    bool refresh_frame();
    void draw_transformed(Vorn::Graphics& graphics);
    void draw_scaled(Vorn::Graphics& graphics);
    void draw_blit(Vorn::Graphics& graphics);
};

} // namespace vantr::lumora
