#pragma once

namespace vantr::lumora {

class Input;

// What the adapter's events add: the screen system's input state.
class BasicEvent
{
public:
    explicit BasicEvent(Input& input) : m_input(&input) {}

    Input& input() const { return *m_input; }

private:
    Input* m_input;
};

} // namespace vantr::lumora
