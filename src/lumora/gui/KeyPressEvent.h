#pragma once

#include "lumora/gui/KeyEvent.h"

namespace vantr::lumora {

// A key went down, or repeats while held.
class KeyPressEvent : public KeyEvent
{
public:
    using KeyEvent::KeyEvent;
};

} // namespace vantr::lumora
