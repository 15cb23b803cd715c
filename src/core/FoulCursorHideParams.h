#pragma once

#include "core/FoulParamsBase.h"

namespace vantr::game::core {

// How long one foul hides the cursor, in seconds: the common skin's
// "menu/game/fouls" "value".
struct FoulCursorHideParams : FoulParamsBase
{
    void load() override;

    float value = 0.0f;
};

} // namespace vantr::game::core
