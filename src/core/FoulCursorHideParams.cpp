/*
 * Fills the one parameter of the cursor-hiding foul from the common skin.
 */
#include "core/FoulCursorHideParams.h"

#include "lumora/gui/Skin.h"

namespace vantr::game::core {

void FoulCursorHideParams::load()
{
    value = lumora::common_skin()->float_value("menu/game/fouls", "value");
}

} // namespace vantr::game::core
