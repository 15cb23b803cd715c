/*
 * Builds a walk game from settings that a test may still change and steps it by hand. The
 * constructor only fills in the settings; start() creates the game, so it must run before tick()
 * or a mouse helper, as these use the game pointer unchecked. The mouse helpers set the cursor
 * before they signal the button, because the settings' callback hands out its current value.
 */
#include "WalkFixture.h"

#include "minigames/walk/Walk.h"

#include "lumora/ConfigDocument.h"

WalkFixture::WalkFixture() : settings(std::make_shared<vantr::walk::WalkSettings>())
{
    vantr::lumora::app_config().load_values();
    settings->graphics_dir = folder.path().string();
    settings->cursor = [this] { return cursor; };
    settings->hero_speed = {100, 0, 0, 10};
    settings->enemy_speed = {50, 0, 0, 5};
    settings->enemy_turn_to_hero_radius = 60;
    settings->enemy_turn_to_hero_speed = 4;
    settings->hero_finish_position = {900, 100};
    settings->hero_finish_radius = 20;
}

WalkFixture::~WalkFixture() = default;

vantr::walk::Walk& WalkFixture::start()
{
    game = std::make_unique<vantr::walk::Walk>();
    game->set_input(&keys);
    game->init(settings);
    return *game;
}

void WalkFixture::tick(int count)
{
    for (int i = 0; i < count; ++i)
        game->update(1.0f / 60);
}

void WalkFixture::click_right(int x, int y)
{
    cursor = {x, y};
    game->on_context_press();
    game->on_context_release();
}

void WalkFixture::press(int x, int y)
{
    cursor = {x, y};
    game->on_select_press();
}

void WalkFixture::release(int x, int y)
{
    cursor = {x, y};
    game->on_select_release();
}
