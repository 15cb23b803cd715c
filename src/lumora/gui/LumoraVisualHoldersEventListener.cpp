/*
 * Supplies an empty key_pressed, so a listener overrides it only when it wants keys.
 */
#include "lumora/gui/LumoraVisualHoldersEventListener.h"

namespace vantr::lumora {

LumoraVisualHoldersEventListener::~LumoraVisualHoldersEventListener() = default;

void LumoraVisualHoldersEventListener::key_pressed(RectanglePropertyHolderBase*, int) {}

} // namespace vantr::lumora
