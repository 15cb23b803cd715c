#pragma once

namespace Vorn {
class Graphics;
}

namespace vantr::lumora {

class BasicScreen;
class PushScreenEffectControl;

// The animation shown while a screen comes up. The screen runs it from its
// first showing: while it runs the screen's controls are hidden and the
// effect draws the screen (usually a picture captured at `start`). It
// advances at most one step per game tick, and only after a frame drew it.
// The base ends at once. Effects belong to whoever made them.
class PushScreenEffect
{
public:
    explicit PushScreenEffect(BasicScreen* screen);
    PushScreenEffect(const PushScreenEffect&) = delete;
    PushScreenEffect& operator=(const PushScreenEffect&) = delete;
    virtual ~PushScreenEffect();

    virtual void start() {}
    // True while the effect still runs.
    virtual bool step();
    virtual void on_draw(Vorn::Graphics*) {}

    BasicScreen* screen() const { return m_screen; }
    PushScreenEffectControl* control() const { return m_control; }
    void set_control(PushScreenEffectControl* control) { m_control = control; }
    void set_running(bool running) { m_running = running; }
    bool is_running() const { return m_running; }

private:
    BasicScreen* m_screen;
    PushScreenEffectControl* m_control = nullptr;
    bool m_running = false;
};

} // namespace vantr::lumora
