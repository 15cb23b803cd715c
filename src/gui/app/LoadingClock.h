#pragma once

namespace vantr::lumora {
class TickSource;
}

namespace vantr::game::gui {

// The clock of the loading screens: real time, or the framework's updates
// while a demo records or plays, so that a replay loads and draws exactly as
// the recording did.
const vantr::lumora::TickSource& loading_clock();

} // namespace vantr::game::gui
