#pragma once

// The level screen on the demo data's "hall" with test parts in place of
// the panel, the lighting layer and the scene's renderers: every
// part writes what it draws into one log, so a test reads the order of a
// frame.

#include "campaign/CampaignFixture.h"

#include "gui/level/Interface.h"
#include "gui/level/LevelScreenParts.h"
#include "gui/render/Lighting.h"
#include "gui/render/ObjRenderer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vantr::game::gui {
class GameDesktop;
class GameScreen;
}

namespace leveltest {

using Log = std::vector<std::string>;

// A renderer of an object or of nothing that logs its draws by name.
class TestRenderer : public vantr::game::gui::ObjRenderer
{
public:
    TestRenderer(Log& log, std::string name, int plane, int level, bool game_renderer = true);

    std::weak_ptr<vantr::game::logic::Obj> game_object() const override { return object; }
    bool drawn_while_paused() const override { return game_renderer; }
    bool finished() const override { return finish_after >= 0 && updates >= finish_after; }
    void draw(Vorn::Graphics&) override { log.push_back(name); }
    void draw_underlay(Vorn::Graphics&) override { log.push_back("second " + name); }
    void update(float seconds) override;
    std::shared_ptr<vantr::game::logic::Shape> shape() const override { return test_shape; }
    void create_images_cache() override { ++caches_built; }
    void start_tip_lights() override { ++tips_shown; }

    Log& log;
    std::string name;
    bool game_renderer;
    std::weak_ptr<vantr::game::logic::Obj> object;
    std::shared_ptr<vantr::game::logic::Shape> test_shape;
    // Reports finished once updated this many times; never when negative.
    int finish_after = -1;
    int updates = 0;
    std::vector<float> steps;
    int caches_built = 0;
    int tips_shown = 0;
};

class TestInterface : public vantr::game::gui::Interface
{
public:
    explicit TestInterface(Log& log) : log(log) {}

    void draw(Vorn::Graphics&, float, float) override { log.push_back("panel"); }
    std::shared_ptr<Vorn::MemoryImage> render_to_image() override;
    void hide_buttons() override { ++buttons_hidden; }
    void set_on_menu(std::function<void()> callback) override { on_menu = std::move(callback); }
    void set_on_campaign(std::function<void()> callback) override { on_campaign = std::move(callback); }
    vantr::math::Box2<int> panel_rect() const override { return rect; }
    vantr::math::Box2<int> bonus_task_rect() const override { return bonus_rect; }
    vantr::math::Box2<int> tip_button_rect() const override { return tip_rect; }
    bool is_opaque_at(const vantr::math::Point2<int>& point) const override { return rect.contains(point); }
    std::shared_ptr<vantr::game::gui::Ghost> take_ghost() override { return nullptr; }
    void clear_tasks() override {}
    void reset() override {}

    Log& log;
    vantr::math::Box2<int> rect{0, 668, 1024, 768};
    vantr::math::Box2<int> bonus_rect{400, 680, 500, 740};
    vantr::math::Box2<int> tip_rect{900, 690, 960, 750};
    int buttons_hidden = 0;
    std::function<void()> on_menu;
    std::function<void()> on_campaign;
};

class TestLighting : public vantr::game::gui::Lighting
{
public:
    TestLighting(Log& log, vantr::game::gui::GameDesktop& desktop) : Lighting(desktop), log(log) {}

    void set_darkening(const std::string& darkening_image) override { darkening = darkening_image; }
    void draw(Vorn::Graphics&) override { log.push_back("light"); }
    void add_light_point(const vantr::math::Point2<int>&) override {}
    void remove_light_point(const vantr::math::Point2<int>&) override {}
    void on_init_game_objs() override { ++inits; }
    void on_light_source_changed(const vantr::game::logic::MaterialObj&) override { ++changes; }

    Log& log;
    std::string darkening;
    int inits = 0;
    int changes = 0;
};

// Installed while it lives: one test renderer per material object or person
// (named by the object, on its place's plane and draw level), a logging
// panel and lighting layer; the game's own tutor.
class TestParts : public vantr::game::gui::LevelScreenParts
{
public:
    TestParts();
    ~TestParts() override;

    bool has_obj_renderers() const override { return true; }
    std::unique_ptr<vantr::game::gui::Interface> make_interface(vantr::game::gui::GameDesktop&,
                                                                vantr::game::core::SingleSession&) override;
    std::unique_ptr<vantr::game::gui::Lighting> make_lighting(vantr::game::gui::GameDesktop&) override;
    std::shared_ptr<vantr::game::gui::BasicGameRenderer> obj_renderer(
        vantr::game::gui::GameDesktop&, const std::shared_ptr<vantr::game::logic::MaterialObj>& obj) override;
    std::shared_ptr<vantr::game::gui::BasicGameRenderer> person_renderer(
        vantr::game::gui::GameDesktop&, const std::shared_ptr<vantr::game::logic::Person>& person) override;

    Log log;
    TestInterface* panel = nullptr;
    TestLighting* lighting = nullptr;
    std::vector<std::weak_ptr<TestRenderer>> made;

private:
    vantr::game::gui::LevelScreenParts* m_before;
};

// The hall with the player "Ann" logged in.
class LevelScreenFixture : public campaigntest::CampaignFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The hall's screen pushed and ticked until its loading screen is gone;
    // unless `lessons_learned` was cleared, the player has learned every
    // lesson of the tutor before.
    vantr::game::gui::GameScreen& start_hall();
    // Ticks until the level's loading screen is gone.
    void wait_for_level();
    // Ticks until `ready` holds. The ticks while a level's loading screen is
    // on top and not done (its worker goes as fast as the machine lets it)
    // do not count; the others count to a bound, after which it gives up.
    void tick_until(const std::function<bool()>& ready);
    vantr::game::gui::GameDesktop& desktop() const;
    // The desktop drawn once; the log of that frame.
    Log draw_frame();

    static const vantr::game::core::LevelLocation& hall();

    std::unique_ptr<TestParts> parts;
    bool lessons_learned = true;
    std::shared_ptr<vantr::game::gui::GameScreen> screen;
};

} // namespace leveltest
