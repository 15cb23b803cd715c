/*
 * Picks the loading screens' tick source anew on each call, from the app's demo flags at that
 * moment.
 */
#include "gui/app/LoadingClock.h"

#include "lumora/GameTimeClock.h"
#include "lumora/TickSource.h"

#include "framework/app/VornAppBase.h"

#include <memory>

namespace vantr::game::gui {

const vantr::lumora::TickSource& loading_clock()
{
    static std::unique_ptr<vantr::lumora::GameTimeClock> game_time;
    static const Vorn::VornAppBase* timed_app = nullptr;
    const auto* app = dynamic_cast<const Vorn::VornAppBase*>(Vorn::gVornAppBase);
    if (!app || !(app->mRecordingDemo || app->mPlayingDemo))
        return vantr::lumora::TickSource::system();
    // A different app gets a new clock, which destroys the old one and leaves earlier references
    // to it dangling.
    if (app != timed_app) {
        game_time = std::make_unique<vantr::lumora::GameTimeClock>(*app);
        timed_app = app;
    }
    return *game_time;
}

} // namespace vantr::game::gui
