#pragma once

#include "lumora/gui/KeyEvent.h"

namespace vantr::lumora {

// A key went up; never a repeat.
class KeyReleaseEvent : public KeyEvent
{
public:
    KeyReleaseEvent(Input& input, int key) : KeyEvent(input, key, false) {}
};

} // namespace vantr::lumora
