#pragma once

namespace vantr::game::gui {

class GameDesktop;

// The level desktop's automatic save: written when the player leaves a
// running level, read back when that level starts again, so that the level
// goes on where it was left. The file itself is the player's
// "level_<id>" below the autosave folder (core::LevelAutosave).
class DesktopAutosave
{
public:
    explicit DesktopAutosave(GameDesktop& desktop);

    // Writes the level as it stands, whatever its mission says (the
    // developer's F2 too). A failed write is logged and keeps the old save.
    void write();
    // Only a prepared level whose mission is still running is worth going
    // back to.
    void write_if_running();
    // Reads the level's save back into the desktop (the developer's F3 too):
    // the scene's renderers start afresh and the pause screen comes up, so
    // that play resumes only when the player is ready. The desktop's level
    // record stays, whatever the save repeats of it, and so does the save.
    // False when there is none, or it is damaged or of another level (kept
    // aside, logged, and noted for the player to be told); the logic is
    // empty then.
    bool restore();

private:
    GameDesktop& m_desktop;
};

} // namespace vantr::game::gui
