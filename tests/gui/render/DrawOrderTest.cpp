// Where each kind of renderer falls in the scene's drawing order.

#include "SceneEffectsFixture.h"

#include "gui/level/GameDesktop.h"
#include "gui/render/SceneRenderers.h"
#include "gui/render/CoinRenderer.h"
#include "gui/render/ExplosionRenderer.h"
#include "gui/render/OpenObjRenderer.h"
#include "gui/render/PurseRenderer.h"
#include "gui/render/TakeObjRenderer.h"
#include "gui/render/TextRenderer.h"
#include "logic/PlacePosition.h"

#include <gtest/gtest.h>

#include <map>

namespace scenetest {
namespace {

using namespace vantr::game;
using namespace vantr::game::gui;

// Adds eight renderers to one SceneRenderers, lets it take a single update step and compares the
// order of the entries it hands back with a fixed list. The entries carry bare renderer pointers,
// so a map from address to name, filled as the renderers are added, turns the result back into
// readable strings. The list checks both the order between kinds of renderer and the order between
// two plain objects at different depths.
TEST_F(SceneEffects, FarPlanesThenObjectsThenEffectsAfterThePanelThenCoinsAndThePurseLast)
{
    const auto image = boxed_image(20, 20, {0, 0, 20, 20});
    const logic::PlacePosition place{0, 0, {100, 100}, 1, true};
    leveltest::Log log;
    std::map<const BasicRenderer*, std::string> names;
    SceneRenderers scene;
    const auto add = [&](const std::string& name, std::shared_ptr<BasicRenderer> renderer) {
        // The address has to be noted before the pointer is moved into the scene, because a
        // moved-from shared_ptr no longer holds it.
        names[renderer.get()] = name;
        scene.add(std::move(renderer));
    };
    // Added in the reverse of the expected order: only the keys sort them.
    add("purse", std::make_shared<PurseRenderer>(desktop(), 5));
    add("coin", std::make_shared<CoinRenderer>(desktop(), 5));
    add("text", std::make_shared<TextRenderer>(desktop(), std::vector<std::wstring>{L"x"},
                                               vantr::math::Point2<float>{}, nullptr, 0, 0, 0, 255));
    add("open", make_open_obj_effect(desktop(), image, {100, 100}, place, nullptr));
    add("take", make_take_obj_effect(desktop(), image, {{0, 0}, {0, 0, 20, 20}}, {100, 100}, place));
    add("explosion", make_explosion(desktop(), {10, 10}, "menu/game/CoinRenderer/explosion"));
    add("highest object", std::make_shared<leveltest::TestRenderer>(log, "", 0, 499999999));
    // Depth counts before the order within it: the object with 3 is drawn ahead of the one with 0,
    // although 7 is far below 499999999.
    add("far object", std::make_shared<leveltest::TestRenderer>(log, "", 3, 7));

    std::vector<std::string> order;
    for (const SceneRenderers::Entry& entry : scene.update(0, [](BasicRenderer&) { return true; }))
        order.push_back(names[entry.renderer]);
    EXPECT_EQ(order, (std::vector<std::string>{"far object", "highest object", "explosion", "take", "open", "text",
                                               "coin", "purse"}));
}

} // namespace
} // namespace scenetest
