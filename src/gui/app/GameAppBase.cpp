#include "gui/app/GameAppBase.h"

#include "framework/app/VornAppBase.h"
#include "vantr/Expect.h"
#include "vantr/Throw.h"

namespace vantr::game {

GameAppBase& game_app()
{
    auto* app = dynamic_cast<GameAppBase*>(Vorn::gVornAppBase);
    if (!app) {
        // Logged under the game's own class name, which this library cannot see.
        expect_failed("dynamic_cast<GameApp*>(Vorn::gVornAppBase)");
        // Handing another kind of application on as the game's would only
        // crash further down: stop here with the reason.
        VANTR_THROW_LOGIC_ERROR("The running application is not the game's.");
    }
    return *app;
}

} // namespace vantr::game
