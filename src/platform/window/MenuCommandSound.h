#pragma once

namespace platform {

// The system's sound for a menu command, played without waiting for it:
// the X server's bell, rung on the display the program's windows are on.
// Nothing sounds on other video systems.
void play_menu_command_sound();

} // namespace platform
