/*
 * Brings a screen test to the state the game is in once its resources are loaded, then lets the
 * test run ticks, click controls and draw a screen. SetUp has to run before session() is used,
 * since session() reads the controller made there. The other methods all work on the one
 * application the fixture holds.
 */
#include "DemoScreens.h"

#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/app/ScreenSystem.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "lumora/gui/Control.h"
#include "lumora/gui/ScreenImage.h"

namespace menutest {

void DemoScreens::SetUp()
{
    app.profile_list.load(app.folder.file("profiles.dat").c_str());
    app.load_group("Common");
    app.make_screen_system();
    controller = user_data_folder.empty()
                     ? std::make_shared<QuietController>(app.system.get(), &app.profile_list)
                     : std::make_shared<QuietController>(app.system.get(), &app.profile_list, user_data_folder);
    app.system->set_pending_controller(controller);
    app.system->calculate();
    // Sent only after a tick has run with the new controller, because the packet goes to that
    // controller's session.
    vantr::game::logic::GameAction skin_loaded(57);
    session().packets_sender().send(skin_loaded);
}

void DemoScreens::tick(int count)
{
    for (int i = 0; i < count; ++i)
        app.system->calculate();
}

void DemoScreens::settle()
{
    // A push effect steps only after a frame drew it.
    for (int i = 0; i < 40; ++i) {
        // Paint first, then tick: the other way round, the first tick would find no drawn frame to
        // step from.
        app.mWidgetManager->PaintDirtyWidgets();
        tick();
    }
}

void DemoScreens::click(const vantr::lumora::Control& control)
{
    app.click(control);
}

std::unique_ptr<Vorn::MemoryImage> DemoScreens::picture(vantr::lumora::BasicScreen& screen)
{
    return vantr::lumora::create_screen_image(&screen);
}

} // namespace menutest
