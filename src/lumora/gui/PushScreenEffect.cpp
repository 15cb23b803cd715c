/*
 * Keeps the screen pointer; step returns false, so only an override can prolong the effect.
 */
#include "lumora/gui/PushScreenEffect.h"

namespace vantr::lumora {

PushScreenEffect::PushScreenEffect(BasicScreen* screen) : m_screen(screen)
{
}

PushScreenEffect::~PushScreenEffect() = default;

bool PushScreenEffect::step()
{
    return false;
}

} // namespace vantr::lumora
