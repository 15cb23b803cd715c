/*
 * Carries one typed character through the event dispatch, with a flag for repeats; both are fixed
 * when the event is made.
 */
#pragma once

#include "lumora/gui/KeyboardEvent.h"

namespace vantr::lumora {

// A typed character (windows-1251).
class CharEvent : public KeyboardEvent
{
public:
    CharEvent(Input& input, char character, bool is_repeat)
        : KeyboardEvent(input), m_character(character), m_is_repeat(is_repeat)
    {
    }

    char character() const { return m_character; }
    bool is_repeat() const { return m_is_repeat; }

private:
    char m_character;
    bool m_is_repeat;
};

} // namespace vantr::lumora
