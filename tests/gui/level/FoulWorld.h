#pragma once

// The fouls on a level of their own: a test application with skins made for
// the fouls, the demo campaign with a logged-in player, a level run by the
// logic's test creator, and a desktop double that shows what the fouls
// asked of it.

#include "GuiTestApp.h"
#include "logic/TestLevel.h"

#include "gui/app/ImageCache.h"
#include "gui/level/CursorHideFoul.h"
#include "gui/level/FoulBlot.h"
#include "gui/level/FoulDesktop.h"
#include "gui/level/Ghost.h"

#include <memory>
#include <string>
#include <vector>

namespace vantr::game::core {
class CampaignProgressBase;
}

namespace foultest {

class TestFoulDesktop : public vantr::game::gui::FoulDesktop
{
public:
    using Ghost = vantr::game::gui::Ghost;

    TestFoulDesktop(vantr::game::logic::Game& game, vantr::game::gui::ScreenSystem* system);

    vantr::game::logic::Game& game() override { return m_game; }
    vantr::game::core::SingleSession& session() override;
    vantr::game::core::CampaignPlayer* player() override;
    vantr::game::gui::ScreenSystem* screen_system() const override { return m_system; }
    vantr::game::gui::ImageCache& image_cache() override { return images; }
    float play_time() const override { return now; }
    void on_game_action(std::shared_ptr<vantr::game::logic::GameAction> action) override;
    vantr::math::Box2<int> scene_box() const override { return box; }
    vantr::math::Point2<int> cursor_position() const override { return pointer; }
    void set_scene_accepts_clicks(bool accepts) override { scene_accepts_clicks = accepts; }
    std::shared_ptr<Ghost> take_ghost() override;
    void add_ghost_renderer(std::shared_ptr<Ghost> ghost) override { scene_ghosts.push_back(std::move(ghost)); }
    vantr::game::gui::FoulBlot& blot() override { return *blot_foul; }
    vantr::game::gui::CursorHideFoul& cursor_hide() override { return hide; }

    float now = 0.0f;
    std::vector<int> actions;
    vantr::math::Box2<int> box{0, 0, 400, 300};
    vantr::math::Point2<int> pointer{-50, -50};
    bool scene_accepts_clicks = true;
    std::vector<std::shared_ptr<Ghost>> panel_ghosts;
    std::vector<std::shared_ptr<Ghost>> scene_ghosts;
    vantr::game::gui::ImageCache images;
    std::unique_ptr<vantr::game::gui::FoulBlot> blot_foul;
    vantr::game::gui::CursorHideFoul hide;

private:
    vantr::game::logic::Game& m_game;
    vantr::game::gui::ScreenSystem* m_system;
};

// `fouls` is the body of the common skin's "menu/game/fouls" element
// (attributes and children), e.g. "type=\"score\" value=\"50\"".
class FoulWorld
{
public:
    explicit FoulWorld(const std::string& fouls);
    ~FoulWorld();

    vantr::game::core::SingleSession& session();
    vantr::game::core::CampaignProgressBase& progress();
    // A blot image of w x h opaque pixels under the blot foul's name.
    void write_blot(int index, int width, int height);

    guitest::GuiTestApp app;
    logic_test::TestLevel level;
    std::unique_ptr<TestFoulDesktop> desktop;
};

} // namespace foultest
