/*
 * Passes drawing on to the current effect and notes that it was drawn, while accepting and
 * handling every event offered to it.
 */
#include "lumora/gui/PushScreenEffectControl.h"

#include "lumora/gui/PushScreenEffect.h"

namespace vantr::lumora {

PushScreenEffectControl::PushScreenEffectControl(PushScreenEffect* effect) : m_effect(effect)
{
}

void PushScreenEffectControl::set_effect(PushScreenEffect* effect)
{
    m_effect = effect;
    // The mark spoke of the previous effect; the new one has not been drawn yet.
    m_drawn = false;
}

void PushScreenEffectControl::draw(Vorn::Graphics* g)
{
    if (!m_effect)
        return;
    m_drawn = true;
    m_effect->on_draw(g);
}

ActivationResult PushScreenEffectControl::activate(const events::Event&)
{
    return ActivationResult(true);
}

HandlingResult PushScreenEffectControl::handle(const events::Event&)
{
    return HandlingResult(true);
}

} // namespace vantr::lumora
