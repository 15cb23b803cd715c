#include "PainterSteps.h"

#include "PlayerGestures.h"

#include "minigames/painter/MiniGamePainter.h"

namespace maintest {

InputScript& solve_the_painter(InputScript& script)
{
    return script.move(512, 384).when("the painting seen", solved<vantr::mini_game_painter::MiniGamePainter>, 1);
}

} // namespace maintest
