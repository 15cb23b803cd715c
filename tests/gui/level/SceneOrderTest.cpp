// The scene's renderer list: drawing order by plane (far first) and draw
// level, insertion order within a key, underlays of a group first,
// finished renderers dropped before they are drawn, lookups by object; and
// the scene's box without the panel.

#include "LevelScreenFixture.h"

#include "gui/level/SceneBox.h"
#include "gui/render/SceneRenderers.h"
#include "logic/Obj.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

namespace {

using leveltest::Log;
using leveltest::TestRenderer;
using vantr::game::gui::BasicRenderer;
using vantr::game::gui::SceneRenderers;
using vantr::math::Box2;

// A level object of no kind in particular.
class PlainObj : public vantr::game::logic::Obj
{
};

// Checks the renderer list by itself, without a level or a desktop. Every renderer added here
// writes its name to one shared log when drawn, "second" and the name for its underlay. draw_all
// performs a frame as the list expects it: update drops finished renderers and returns the entries
// to show, and draw then paints that range. The log is therefore the drawing order, while the list
// and the update counts show what was kept.
class SceneOrder : public testing::Test
{
protected:
    std::shared_ptr<TestRenderer> add(const std::string& name, int plane, int level)
    {
        auto renderer = std::make_shared<TestRenderer>(log, name, plane, level);
        renderers.add(renderer);
        return renderer;
    }
    // The keep function decides about this frame only; by default it lets everything through.
    Log draw_all(const SceneRenderers::Keep& keep = [](BasicRenderer&) { return true; })
    {
        log.clear();
        const SceneRenderers::Entries entries = renderers.update(0.033f, keep);
        // A tiny picture is enough, as only the log is examined.
        Vorn::MemoryImage image;
        image.Create(4, 4);
        Vorn::Graphics graphics(&image);
        SceneRenderers::draw(graphics, entries.begin(), entries.end());
        return log;
    }

    Log log;
    SceneRenderers renderers;
};

TEST_F(SceneOrder, FarPlanesFirstThenLevelsThenInsertionWithSecondDrawsLeading)
{
    add("near high", 0, 5);
    add("far", 2, 9);
    add("plane-less", -1, 0);
    add("near low a", 0, 1);
    add("near low b", 0, 1);
    add("middle", 1, -3);
    // Planes run 2, 1, 0, -1, and the level counts only within a plane: "middle" at level -3 still
    // follows "far" at level 9. The two "near low" renderers share plane 0 and level 1, so both
    // underlays come before either picture, each time in the order of adding.
    const Log expected = {"second far",        "far",        "second middle",     "middle",
                          "second near low a", "second near low b", "near low a", "near low b",
                          "second near high",  "near high",  "second plane-less", "plane-less"};
    EXPECT_EQ(draw_all(), expected);
    EXPECT_EQ(draw_all(), expected) << "the order holds from frame to frame";
}

TEST_F(SceneOrder, AFinishedRendererGoesBeforeItIsDrawn)
{
    struct Case
    {
        int finish_after;  // updates after which the renderer reports finished
        bool drawn;
        bool listed;
    };
    // Each case gets a single update. With 1 the renderer finishes during that update and is
    // dropped undrawn, with 2 it would need one more and stays, and -1 stands for one that does
    // not finish.
    const Case cases[] = {{-1, true, true}, {0, false, false}, {1, false, false}, {2, true, true}};
    for (const Case& c : cases) {
        // An empty list is assigned over the shared one, so a renderer left from the case before
        // cannot be counted in this one.
        SceneRenderers list;
        renderers = list;
        auto renderer = add("r", 0, 0);
        renderer->finish_after = c.finish_after;
        const Log drawn = draw_all();
        EXPECT_EQ(!drawn.empty(), c.drawn) << c.finish_after;
        EXPECT_EQ(renderers.list().size(), c.listed ? 1u : 0u) << c.finish_after;
        EXPECT_EQ(renderer->updates, c.finish_after == 0 ? 0 : 1) << "a renderer finished beforehand is not updated";
    }
}

TEST_F(SceneOrder, ARendererLeftOutOfTheFrameStaysListedAndUpdated)
{
    auto effect = add("effect", -1, 0);
    add("object", 0, 0);
    // Leaves out the effect by its address; the list must still hold and update it, so that it can
    // return in a later frame.
    EXPECT_EQ(draw_all([&](BasicRenderer& r) { return &r != effect.get(); }), (Log{"second object", "object"}));
    EXPECT_EQ(renderers.list().size(), 2u);
    EXPECT_EQ(effect->updates, 1);
}

TEST_F(SceneOrder, LookupsFindTheFirstRendererOfAnObjectAndChangesDropThemAll)
{
    auto obj = std::make_shared<PlainObj>();
    auto other = std::make_shared<PlainObj>();
    auto first = add("first", 0, 0);
    auto second = add("second", 0, 0);
    auto third = add("third", 0, 0);
    // The objects are set after the renderers were added, so a lookup has to read them when it is
    // called.
    first->object = obj;
    second->object = other;
    third->object = obj;
    EXPECT_EQ(renderers.renderer_of(obj.get()), first);
    // Turns a plain pointer into the shared one held by the list; null gives null.
    EXPECT_EQ(renderers.handle(second.get()), second);
    EXPECT_EQ(renderers.handle(nullptr), nullptr);
    // Drops both the first and the third renderer, leaving the second, and returns a weak handle
    // to their object.
    EXPECT_EQ(renderers.remove_of(obj.get()).lock(), obj);
    EXPECT_EQ(renderers.list().size(), 1u);
    EXPECT_EQ(renderers.renderer_of(obj.get()), nullptr);
    // Nothing shows the object any more, so the handle returned is empty.
    EXPECT_TRUE(renderers.remove_of(obj.get()).expired());
}

TEST(SceneBox, ThePanelIsCutWhereItSpansTheWholeSide)
{
    const Box2<int> desktop{0, 0, 1024, 768};
    struct Case
    {
        Box2<int> panel;
        Box2<int> scene;
    };
    // A cut needs the panel to span a whole side; overhang counts as spanning, so rows -10 to 800
    // cover 0 to 768 and the scene ends at 900. A panel over everything is treated as one along
    // the top: the top moves down to 768 and the height becomes 0.
    const Case cases[] = {
        {{0, 668, 1024, 768}, {0, 0, 1024, 668}},    // along the bottom
        {{0, 0, 1024, 100}, {0, 100, 1024, 768}},    // along the top
        {{0, 0, 200, 768}, {200, 0, 1024, 768}},     // down the left side
        {{900, -10, 1100, 800}, {0, 0, 900, 768}},   // down the right side, overhanging
        {{100, 668, 924, 768}, {0, 0, 1024, 768}},   // narrower than the desktop: no cut
        {{0, 0, 0, 0}, {0, 0, 1024, 768}},           // no background
        {{0, 0, 1024, 768}, {0, 768, 1024, 768}},    // covers all: nothing left
    };
    for (const Case& c : cases) {
        const Box2<int> scene = vantr::game::gui::cut_panel(desktop, c.panel);
        EXPECT_EQ(scene.left, c.scene.left) << c.panel.left << "," << c.panel.top;
        EXPECT_EQ(scene.top, c.scene.top) << c.panel.left << "," << c.panel.top;
        EXPECT_EQ(scene.right, c.scene.right) << c.panel.left << "," << c.panel.top;
        EXPECT_EQ(scene.bottom, c.scene.bottom) << c.panel.left << "," << c.panel.top;
    }
}

} // namespace
