/*
 * Supplies the session's fouls unless a derived desktop overrides this.
 */
#include "gui/level/FoulDesktop.h"

#include "core/SingleSession.h"

namespace vantr::game::gui {

const core::Foul& FoulDesktop::foul()
{
    return session().foul();
}

} // namespace vantr::game::gui
