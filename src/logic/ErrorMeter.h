#pragma once

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr::game::logic {

// The bad-click meter: every counted bad click fills it, time drains it,
// and a full meter is a foul.
class ErrorMeter
{
public:
    // Adds one bad click's error ("bad_clicks/@click_error"); whether the
    // meter reached "bad_clicks/@error_for_foul" (it is emptied then when
    // `reset_on_foul` is set).
    bool add_error(bool reset_on_foul);
    // Drains "bad_clicks/@error_fall_speed" per second, never below 0.
    void drain(float dt);
    void clear() { m_error = 0.0f; }

    float error() const { return m_error; }

    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

private:
    float m_error = 0.0f;
};

} // namespace vantr::game::logic
