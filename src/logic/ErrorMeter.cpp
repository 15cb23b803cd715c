/*
 * Keeps a level that clicks raise and time lowers, so only clicks close together make a foul. With
 * the default settings three quick ones give 2, 4 and 6, and the third passes 5.
 */
#include "logic/ErrorMeter.h"

#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "lumora/ConfigValueReadOnly.h"

#include <cstdint>

namespace vantr::game::logic {

namespace {
const lumora::ConfigValueReadOnly<float> g_click_error("bad_clicks/@click_error", 2.0f);
const lumora::ConfigValueReadOnly<float> g_error_for_foul("bad_clicks/@error_for_foul", 5.0f);
const lumora::ConfigValueReadOnly<float> g_error_fall_speed("bad_clicks/@error_fall_speed", 1.0f);
}

bool ErrorMeter::add_error(bool reset_on_foul)
{
    m_error += g_click_error.value();
    if (m_error < g_error_for_foul.value())
        return false;
    // Without the reset the level stays up, so the next click is a foul too unless enough has
    // drained: below 3 with the defaults.
    if (reset_on_foul)
        m_error = 0.0f;
    return true;
}

void ErrorMeter::drain(float dt)
{
    m_error -= g_error_fall_speed.value() * dt;
    if (m_error < 0.0f)
        m_error = 0.0f;
}

void ErrorMeter::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod4(m_error);
}

void ErrorMeter::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    stream.read_pod4(m_error);
}

} // namespace vantr::game::logic
