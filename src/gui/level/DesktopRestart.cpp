/*
 * Ties the level desktop to the restart snapshot, which is kept by session and level id. A
 * snapshot is taken while a player is present and later put back whole, or used only for the
 * level's own campaign record. Both ways of reading it can report a damaged file, which is passed
 * to the application under the level's name.
 */
#include "gui/level/DesktopRestart.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/LevelLocation.h"
#include "core/RestartSnapshot.h"
#include "gui/app/GameAppBase.h"
#include "gui/app/SimpleGameCreator.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/Interface.h"
#include "logic/Game.h"

namespace vantr::game::gui {

DesktopRestart::DesktopRestart(GameDesktop& desktop) : m_desktop(desktop)
{
}

void DesktopRestart::save_snapshot()
{
    if (m_desktop.player())
        core::RestartSnapshot::take(m_desktop.session(), m_desktop.level().id);
}

void DesktopRestart::save_snapshot_results()
{
    if (m_desktop.player())
        core::RestartSnapshot::take_results(m_desktop.session(), m_desktop.level().id);
}

void DesktopRestart::restore_snapshot()
{
    if (!m_desktop.player())
        return;
    std::optional<lumora::DamagedFile> damage;
    // The player's progress put back is a new object; a failed level still
    // on screen must not keep scoring into the one it replaced.
    if (core::RestartSnapshot::put_back(m_desktop.session(), m_desktop.level().id, &damage))
        m_desktop.game().set_campaign_data(m_desktop.creator().campaign_data());
    // Runs whether or not the snapshot was put back, since damage is reported through its own
    // argument and not by the result.
    tell(std::move(damage));
}

void DesktopRestart::start_level_anew()
{
    core::CampaignPlayer* player = m_desktop.player();
    if (!player || !player->progress())
        return;
    const InternedString& level = m_desktop.level().id;
    std::optional<lumora::DamagedFile> damage;
    // Without a record in the snapshot the progress is left untouched; the damage, if any, is
    // still told.
    if (const std::optional<core::CampaignLevelRecord> at_start =
            core::RestartSnapshot::level_record(m_desktop.session(), level, &damage))
        player->progress()->start_level_anew(level, *at_start);
    tell(std::move(damage));
}

void DesktopRestart::tell(std::optional<lumora::DamagedFile> damage)
{
    if (!damage)
        return;
    damage->level = m_desktop.level().name;
    game_app().note_damaged_file(std::move(*damage));
}

void DesktopRestart::restart_level()
{
    if (Interface* panel = m_desktop.interface())
        panel->reset();
    // The order matters: the level is left before the player's state is replaced, and the new game
    // is prepared only afterwards, so that it starts from the restored state.
    m_desktop.leave_level();
    restore_snapshot();
    m_desktop.prepare_game();
}

} // namespace vantr::game::gui
