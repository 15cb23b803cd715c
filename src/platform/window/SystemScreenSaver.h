#pragma once

#include "platform/window/ScreenSaver.h"

#include <memory>

namespace platform {

// The X server's screen saver, through the screen-saver extension. The
// connection to the server is opened on first use, once the windows are on
// an X display, and kept; on another video system, or on a server without
// the extension, every query fails.
class SystemScreenSaver : public ScreenSaver
{
public:
    SystemScreenSaver();
    ~SystemScreenSaver() override;

    bool read_settings(int& timeout_seconds, bool& active) override;
    bool running() override;
    bool last_input_time(uint32_t& tick) override;
    // Through the video system's switch, which on X suspends the server's
    // screen saver for this client.
    void allow(bool allowed) override;

private:
    struct Connection;
    // The open connection, or null when there is none to be had.
    Connection* connection();

    std::unique_ptr<Connection> m_connection;
    bool m_tried = false;
};

} // namespace platform
