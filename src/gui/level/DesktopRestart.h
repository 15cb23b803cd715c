#pragma once

#include "lumora/DamagedFile.h"

#include <optional>

namespace vantr::game::gui {

class GameDesktop;

// What a failed or restarted level goes back to: when the level starts
// afresh the desktop keeps the player's state, the results and the
// player's automatic saves as they are (core::RestartSnapshot); a failure
// or the panel's restart puts them back.
class DesktopRestart
{
public:
    explicit DesktopRestart(GameDesktop& desktop);

    // Replaces the level's snapshot with one of this moment.
    void save_snapshot();
    // Replaces the snapshot's copy of the results with the results of this
    // moment.
    void save_snapshot_results();
    // Puts the level's snapshot back and consumes it; nothing without one.
    // A damaged snapshot is noted for the player to be told.
    void restore_snapshot();
    // The level starts anew as its save could not be used: its play time
    // and score in the campaign go back to the snapshot's, taken as that
    // play began (the points it won taken back); the rest of the player's
    // state, won or changed since, stays. Nothing without a snapshot; a
    // damaged one is noted for the player to be told, and the level starts
    // as one never played.
    void start_level_anew();
    // The panel's restart, after its confirmation: the level is left, rolled
    // back and started afresh, which takes a new snapshot.
    void restart_level();

private:
    // Notes the damaged file of the level's snapshot, when there is one.
    void tell(std::optional<lumora::DamagedFile> damage);

    GameDesktop& m_desktop;
};

} // namespace vantr::game::gui
