/*
 * Remembers what the setters were last told about the cursor and the keys; it does not ask the
 * system itself.
 */
#include "lumora/gui/Input.h"

#include <array>
#include <cstdint>

namespace vantr::lumora {

struct Input::State
{
    math::Point2<int> position{0, 0};
    std::array<uint8_t, 256> keys{};
};

Input::Input() : m_state(std::make_unique<State>())
{
}

Input::~Input() = default;

math::Point2<int> Input::position() const
{
    return m_state->position;
}

void Input::set_position(const math::Point2<int>& position)
{
    m_state->position = position;
}

bool Input::is_key_down(int key) const
{
    // The range test runs first, so -1 or 256 gives false instead of reading outside the table.
    return key >= 0 && key < 256 && m_state->keys[static_cast<size_t>(key)] == 1;
}

void Input::set_key_down(int key, bool down)
{
    if (key >= 0 && key < 256)
        m_state->keys[static_cast<size_t>(key)] = down ? 1 : 0;
}

} // namespace vantr::lumora
