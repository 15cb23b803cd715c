#pragma once

#include <cstdint>

namespace platform {

// The system's screen saver as the main loop asks after it: its time-out,
// whether it is switched on, whether it runs now, and when the user last
// gave input. On X the screen-saver extension answers, where the server
// has it; without a display nothing is known and every query fails. Tests
// put a service of their own in charge.
class ScreenSaver
{
public:
    virtual ~ScreenSaver() = default;

    // The time-out in seconds and whether the screen saver is switched on;
    // false when they cannot be read.
    virtual bool read_settings(int& timeout_seconds, bool& active) = 0;
    // Whether the screen saver runs now; false when unknown.
    virtual bool running() = 0;
    // The tick count (time_get_time) of the user's last input; false when
    // it cannot be had.
    virtual bool last_input_time(uint32_t& tick) = 0;
    // Lets the screen saver (and with it the monitor's power saving) start
    // when its time-out passes, or holds it off. The video system holds it
    // off from the moment it starts, until told otherwise.
    virtual void allow(bool allowed) = 0;

    // The service in charge: the one installed last, else the system's.
    static ScreenSaver& current();
    // Puts `service` in charge (not owned); null gives the system's back.
    static void install(ScreenSaver* service);
};

} // namespace platform
