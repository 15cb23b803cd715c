#pragma once

#include "vantr/Point2.h"

#include <memory>

namespace vantr::lumora {

// The keyboard and cursor state the screens see: the last cursor position
// (screen coordinates) and which virtual keys are down.
class Input
{
public:
    Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    virtual ~Input();

    math::Point2<int> position() const;
    void set_position(const math::Point2<int>& position);
    // Key codes outside 0..255 are never down.
    bool is_key_down(int key) const;
    void set_key_down(int key, bool down);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace vantr::lumora
