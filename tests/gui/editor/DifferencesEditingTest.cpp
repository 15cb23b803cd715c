// The place editor in the demo garden, a level of two pictures side by side
// whose differences are found: a press in one picture is also one at the
// same point of the other.

#include "PlaceEditorFixture.h"

#include "gui/level/LevelPosition.h"
#include "logic/DynObjStateInfo.h"
#include "logic/DynamicObj.h"
#include "logic/LevelObjsIndex.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using namespace vantr::game;
using vantr::math::Point2;

class DifferencesEditing : public editortest::PlaceEditor
{
protected:
    const core::LevelLocation& level() const override
    {
        static const core::LevelLocation garden = core::LevelLocation::from_name("garden");
        return garden;
    }
};

// A right press in the left picture steps a dynamic object at the same
// point of the right picture on to its next state.
TEST_F(DifferencesEditing, ARightPressInOnePictureStepsTheDynamicObjectAtTheSamePointOfTheOther)
{
    enter();
    ASSERT_EQ(game().windows().size(), 2u);
    // A clock of two faces hung in the right picture only.
    logic::DynObjStateInfo first;
    first.presentation = "clock_0.png";
    first.position = logic::PlacePosition(1, 0, {250, 300}, 10, true);
    logic::DynObjStateInfo second = first;
    second.presentation = "clock_1.png";
    auto clock = std::make_shared<logic::DynamicObj>();
    clock->set_id("twin_clock");
    clock->set_states({first, second});
    game().add_obj(clock);
    tick(3); // the level's objects found by their places

    const logic::GameWindows& windows = game().windows();
    const Point2<float> placed = gui::level_position(game(), clock->position());
    std::optional<Point2<float>> on_clock;
    for (float dy = -80; dy <= 80 && !on_clock; dy += 4)
        for (float dx = -40; dx <= 40 && !on_clock; dx += 4)
            if (!game().objs_index().objs_at(game(), placed + Point2<float>{dx, dy}).empty())
                on_clock = placed + Point2<float>{dx, dy};
    ASSERT_TRUE(on_clock) << "the clock is found in the right picture";
    const Point2<float> local = logic::GameWindows::to_local(windows.window(1), *on_clock);
    const Point2<float> twin = logic::GameWindows::from_local(windows.window(0), local);
    ASSERT_TRUE(game().objs_index().objs_at(game(), twin).empty()) << "nothing dynamic in the left picture";

    const int shown = clock->state().index;
    mouse(platform::WM_RBUTTONDOWN, int(twin.x), int(twin.y));
    mouse(platform::WM_RBUTTONUP, int(twin.x), int(twin.y));
    EXPECT_NE(clock->state().index, shown) << "stepped through the twin point";
}

} // namespace
