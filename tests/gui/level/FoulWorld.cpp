/*
 * Sets up everything a foul needs to run, in an order where the steps build on one another: level
 * files and skins are written first, the screen system is made next, then a player's profile is
 * made current, and only then does the level start. The desktop comes last because it takes the
 * level's game and the screen system. Sessions and players are looked up through the session
 * controller on each call, so a change of profile is seen at once.
 */
#include "FoulWorld.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/Profile.h"
#include "core/SingleSession.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"

#include <filesystem>

namespace foultest {

namespace {

constexpr char kMainSkin[] = R"(<game><interface><fouls><ghost_big>
    <wave segment_height="4" wave_speed="2" wave_amplitude_max="3" wave_stretching="0.1"/>
  </ghost_big></fouls></interface></game>)";

} // namespace

TestFoulDesktop::TestFoulDesktop(vantr::game::logic::Game& game, vantr::game::gui::ScreenSystem* system)
    : blot_foul(std::make_unique<vantr::game::gui::FoulBlot>(this, "menu/game/fouls/FoulBlot")),
      hide(system->cursor_manager()), m_game(game), m_system(system)
{
}

vantr::game::core::SingleSession& TestFoulDesktop::session()
{
    return *m_system->session_controller()->session();
}

vantr::game::core::CampaignPlayer* TestFoulDesktop::player()
{
    return session().player().get();
}

void TestFoulDesktop::on_game_action(std::shared_ptr<vantr::game::logic::GameAction> action)
{
    actions.push_back(action->id);
}

// Takes from the back, so with ghosts a and b in the panel it hands out b and leaves a; an empty
// panel gives a null pointer.
std::shared_ptr<TestFoulDesktop::Ghost> TestFoulDesktop::take_ghost()
{
    if (panel_ghosts.empty())
        return {};
    auto last = panel_ghosts.back();
    panel_ghosts.pop_back();
    return last;
}

FoulWorld::FoulWorld(const std::string& fouls)
{
    const std::filesystem::path levels = app.folder.path() / "data/logic/levels";
    // copy_file makes no folders itself, and without options it throws if the target already
    // exists, so the app's folder must not hold a campaign yet.
    std::filesystem::create_directories(levels);
    std::filesystem::copy_file(std::string(VANTREL_SOURCE_DIR) + "/data/logic/levels/campaign.xml",
                               levels / "campaign.xml");
    // The text is pasted inside the opening tag of the fouls element: type="ghosts" becomes <fouls
    // type="ghosts">, with the blot's settings as a child.
    app.make_skins(kMainSkin, R"(<game tip_restore_time="30" score_initial="100" visible_pixel_alpha="100">
        <fouls )" + fouls + R"(>
          <FoulBlot visible_pixel_alpha="100"><BrushParams size="10" alpha_max="255" smooth_len="2"/></FoulBlot>
        </fouls></game>)");
    app.make_screen_system();
    app.profile_list.load(app.folder.file("profiles.dat").c_str());
    vantr::game::logic::GameAction skin_loaded(57);
    session().packets_sender().send(skin_loaded);
    auto profile = std::make_shared<vantr::game::core::Profile>("Ann");
    app.profile_list.add(profile);
    session().set_current_profile(profile);
    level.titles->add_title("cup");  // a task left: the level runs
    level.place("cup", {100, 100});
    level.start();
    desktop = std::make_unique<TestFoulDesktop>(level.game, app.system.get());
}

FoulWorld::~FoulWorld()
{
    // The desktop keeps a reference to the level's game and a raw pointer to the screen system, so
    // it must go before both.
    desktop.reset();
}

vantr::game::core::SingleSession& FoulWorld::session()
{
    return *app.system->session_controller()->session();
}

vantr::game::core::CampaignProgressBase& FoulWorld::progress()
{
    return *session().player()->progress();
}

void FoulWorld::write_blot(int index, int width, int height)
{
    app.write_image("data/Gui/Game/Fouls/FoulBlot/blot_" + std::to_string(index) + ".png", width, height,
                    0xFF000000u);
}

} // namespace foultest
