#pragma once

#include "lumora/gui/KeyboardEvent.h"

namespace vantr::lumora {

// A virtual key went down or up.
class KeyEvent : public KeyboardEvent
{
public:
    KeyEvent(Input& input, int key, bool is_repeat) : KeyboardEvent(input), m_key(key), m_is_repeat(is_repeat) {}

    int key() const { return m_key; }
    // The key was already down (auto-repeat).
    bool is_repeat() const { return m_is_repeat; }

private:
    int m_key;
    bool m_is_repeat;
};

} // namespace vantr::lumora
