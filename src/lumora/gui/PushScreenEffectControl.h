#pragma once

#include "lumora/gui/Control.h"

namespace vantr::lumora {

class PushScreenEffect;

// The full-screen control a running push effect draws through. It lies in
// front of the screen's root and handles every event, so the screen's own
// controls and key hooks see nothing while the effect runs.
class PushScreenEffectControl : public Control
{
public:
    explicit PushScreenEffectControl(PushScreenEffect* effect);

    void set_effect(PushScreenEffect* effect);
    // Whether the effect was drawn since the screen's last step.
    bool drawn() const { return m_drawn; }
    void clear_drawn() { m_drawn = false; }

    void draw(Vorn::Graphics* g) override;
    ActivationResult activate(const events::Event& event) override;
    HandlingResult handle(const events::Event& event) override;

private:
    PushScreenEffect* m_effect;
    bool m_drawn = false;
};

} // namespace vantr::lumora
