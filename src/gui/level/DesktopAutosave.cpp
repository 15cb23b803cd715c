/*
 * Connects the level desktop with the autosave: it writes the running level and reads it back into
 * the desktop's game. Without a player both directions do nothing.
 */
#include "gui/level/DesktopAutosave.h"

#include "core/LevelAutosave.h"
#include "core/LevelLocation.h"
#include "core/SingleSession.h"
#include "gui/app/GameAppBase.h"
#include "gui/app/SimpleGameCreator.h"
#include "gui/level/GameDesktop.h"
#include "gui/render/SceneRenderers.h"
#include "logic/Game.h"
#include "logic/Mission.h"

namespace vantr::game::gui {

DesktopAutosave::DesktopAutosave(GameDesktop& desktop) : m_desktop(desktop)
{
}

void DesktopAutosave::write()
{
    if (!m_desktop.player())
        return;
    core::LevelAutosave::write(m_desktop.session(), m_desktop.level(), m_desktop.game());
}

void DesktopAutosave::write_if_running()
{
    const std::shared_ptr<logic::Mission>& mission = m_desktop.game().mission();
    // A level that is still being prepared, has no mission or whose mission is not running is left
    // unsaved.
    if (m_desktop.is_prepared() && mission && mission->status() == logic::Mission::kRunning)
        write();
}

bool DesktopAutosave::restore()
{
    if (!m_desktop.player())
        return false;
    // Cleared before the read, so no renderer of the old scene remains while the game is refilled;
    // a failed read leaves the scene cleared too.
    m_desktop.scene_renderers().clear();
    std::optional<lumora::DamagedFile> damage;
    if (!core::LevelAutosave::read(m_desktop.session(), m_desktop.level(), m_desktop.game(), m_desktop.creator(),
                                   &damage)) {
        // A failed read without damage details returns false with no note.
        if (damage)
            game_app().note_damaged_file(std::move(*damage));
        return false;
    }
    // The pause callback may be empty, so it is tested before the call; it runs just after a
    // successful read.
    if (m_desktop.on_pause())
        m_desktop.on_pause()();
    return true;
}

} // namespace vantr::game::gui
