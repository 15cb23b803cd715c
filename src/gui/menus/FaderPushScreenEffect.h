#pragma once

#include "lumora/gui/PushScreenEffect.h"

#include <memory>

namespace Vorn {
class MemoryImage;
}

namespace vantr::lumora {
class App;
}

namespace vantr::copper_vale {

// The screens below a pushed screen darken with the effect's progress
// (0 to 1) until they are as dark as the pushed screen's modal layer.
void draw_push_darkening(Vorn::Graphics* g, const vantr::lumora::BasicScreen& screen, int width, int height,
                         float progress);

// Brings a screen in by fading its picture from transparent to opaque in
// the middle of the window, while the screens below darken to the new
// screen's modal layer. One step per game tick; a new showing starts over.
class FaderPushScreenEffect : public vantr::lumora::PushScreenEffect
{
public:
    // `fade_time` in seconds; the window size and the game tick come from `app`.
    FaderPushScreenEffect(vantr::lumora::BasicScreen* screen, vantr::lumora::App* app, float fade_time);
    ~FaderPushScreenEffect() override;

    void start() override;
    bool step() override;
    void on_draw(Vorn::Graphics* g) override;

    float progress() const { return m_progress; }
    Vorn::MemoryImage* capture() const { return m_capture.get(); }

protected:
    // Captures the screen afresh and rewinds the progress.
    void capture_screen();
    // Darkens the whole window by the screen's modal darkness times the progress.
    void draw_darkening(Vorn::Graphics* g) const;
    // The tint of the capture: white, opaque as the progress.
    int capture_alpha() const;
    void set_progress(float progress) { m_progress = progress; }
    // Advances by one tick; false once the progress has reached 1.
    bool advance();

    int m_width;  // of the window
    int m_height;
    float m_dt; // seconds per game tick

private:
    std::unique_ptr<Vorn::MemoryImage> m_capture;
    float m_progress = 0.0f;
    float m_rate; // progress per second
};

} // namespace vantr::copper_vale
