// The demo levels as the game fills them: every object stands on its place
// at its own picture's size, its junction point on the place's point, so no
// random filling stretches an object to a box made for another; and every
// thing to take can be clicked.

#include "LevelSavesFixture.h"

#include "core/CampaignPlayer.h"
#include "core/LevelLocation.h"
#include "gui/app/ImageCache.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/level/Interface.h"
#include "logic/Game.h"
#include "logic/LevelMarking.h"
#include "logic/ObjData.h"
#include "logic/ObjsDataManager.h"
#include "logic/Place.h"
#include "logic/LevelObjsIndex.h"
#include "logic/MaterialObj.h"
#include "logic/PresentationData.h"
#include "logic/Shape.h"
#include "lumora/gui/AnimationData.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/raster/TriangleFillerTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

namespace gui = vantr::game::gui;
namespace logic = vantr::game::logic;
using vantr::game::core::LevelLocation;

// A level of the campaign by its id and name.
struct Level
{
    const char* id;
    const char* name;
};

void PrintTo(const Level& level, std::ostream* out)
{
    *out << level.name;
}

class DemoPlacesTest : public leveltest::LevelSavesFixture, public testing::WithParamInterface<Level>
{
protected:
    // The level with the game's own renderers, no lesson of the tutor
    // holding it.
    void start(const Level& level)
    {
        Vorn::FillTriangleTable();
        parts.reset();
        for (std::size_t lesson = 0; lesson <= 30; ++lesson)
            session().player()->set_lesson_learned(lesson);
        screen = std::make_shared<gui::GameScreen>(app.system.get(),
                                                   LevelLocation(vantr::InternedString(level.id), level.name));
        controller->push_screen(screen);
        tick();
        wait_for_level();
        ASSERT_TRUE(desktop().is_enabled());
    }

    // The frame size of the object's picture; (0, 0) when it has none.
    vantr::math::Vector2<float> picture_size(const std::string& presentation)
    {
        const auto image = desktop().image_cache().obj_image(presentation);
        if (!image)
            return {0.0f, 0.0f};
        const auto size = vantr::lumora::skin()->animation_data(*image)->frame_size();
        return {float(size.width), float(size.height)};
    }

    void draw_frame()
    {
        Vorn::MemoryImage image;
        image.Create(1024, 768);
        Vorn::Graphics graphics(&image);
        desktop().draw(&graphics);
    }
};

float length(const vantr::math::Point2<float>& a, const vantr::math::Point2<float>& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Every level of the campaign (the garden is the attic's second search).
const Level kLevels[] = {
    {"0;1", "hall"},   {"0;2", "study"},     {"1;0", "attic"},    {"1;0", "garden"},
    {"1;1", "cellar"}, {"1;2", "dark_room"}, {"1;3", "workshop"},
};

TEST_P(DemoPlacesTest, EveryObjectStandsAtItsOwnSizeOnItsJunctionPoint)
{
    start(GetParam());
    int checked = 0;
    for (const auto& obj : desktop().game().objs()) {
        const auto material = std::dynamic_pointer_cast<logic::MaterialObj>(obj);
        const auto presentation = material ? material->presentation_curr() : nullptr;
        if (!presentation)
            continue;
        const std::string name = material->presentation_curr_name();
        SCOPED_TRACE(name);
        const vantr::math::Vector2<float> size = picture_size(name);
        ASSERT_GT(size.x, 0.0f) << "a picture";
        const logic::TextureQuad& quad = material->position().image_quad();
        EXPECT_EQ(quad.image_size, size);
        EXPECT_NEAR(quad.origin.x * size.x, presentation->junction_point.x, 0.01f);
        EXPECT_NEAR(quad.origin.y * size.y, presentation->junction_point.y, 0.01f);
        // The designer's warps keep the box but not its corners.
        if (quad.is_rectangle() && quad.angle == 0.0f) {
            EXPECT_NEAR(length(quad.corner(0), quad.corner(1)), size.x * quad.scale, 0.5f);
            EXPECT_NEAR(length(quad.corner(1), quad.corner(2)), size.y * quad.scale, 0.5f);
        }
        ++checked;
    }
    EXPECT_GT(checked, 3);
}

// A rain or a room in front of the things to find would take their clicks.
TEST_P(DemoPlacesTest, EveryThingToTakeShowsAPixelWhereAClickFindsIt)
{
    start(GetParam());
    draw_frame();  // the objects' shapes come from their drawn pictures
    tick();
    const logic::Game& game = desktop().game();
    int checked = 0;
    for (const auto& obj : game.objs()) {
        const auto material = std::dynamic_pointer_cast<logic::MaterialObj>(obj);
        const auto presentation = material ? material->presentation_curr() : nullptr;
        if (!presentation || !presentation->takeable || !material->position().visible() || !material->shape())
            continue;
        const vantr::math::Box2<float> box = material->shape()->bounds();
        bool found = false;
        for (int y = int(box.top); y < int(box.bottom) && !found; ++y)
            for (int x = int(box.left); x < int(box.right) && !found; ++x)
                found = !desktop().interface()->is_opaque_at({x, y}) &&
                        game.objs_index().top_obj_at(game, {float(x), float(y)}).lock() == material;
        EXPECT_TRUE(found) << material->name() << " at " << material->position().position().x << ", "
                           << material->position().position().y;
        ++checked;
    }
    EXPECT_GT(checked, 3);
}

INSTANTIATE_TEST_SUITE_P(Levels, DemoPlacesTest, testing::ValuesIn(kLevels),
                         [](const testing::TestParamInfo<Level>& info) { return std::string(info.param.name); });

// The levels with a bonus task, whose card slides in over the scene's left.
class DemoBonusCardTest : public DemoPlacesTest
{
};

const Level kBonusLevels[] = {{"0;1", "hall"}, {"1;2", "dark_room"}};

bool overlap(const vantr::math::Box2<float>& a, const vantr::math::Box2<int>& b)
{
    return a.left < float(b.right) && float(b.left) < a.right && a.top < float(b.bottom) && float(b.top) < a.bottom;
}

// Every place of the level, with every object a filling may stand on it:
// nothing to find or to light lies under the card, in any layout.
TEST_P(DemoBonusCardTest, NothingToFindOrLightCanStandUnderTheCard)
{
    start(GetParam());
    logic::Game& game = desktop().game();
    ASSERT_TRUE(game.play_params().bonus_group_params->enabled);
    const vantr::math::Box2<int> card = desktop().interface()->bonus_task_rect();
    ASSERT_GT(card.right - card.left, 0);
    const logic::ObjsDataManager& catalogue = *game.objs_data_manager();
    int checked = 0;
    for (const logic::Place& place : game.level_marking().places()) {
        std::vector<std::shared_ptr<logic::ObjData>> standing;
        if (!place.obj_name().empty()) {
            standing.push_back(catalogue.obj_data(place.obj_name()));
        } else {
            for (const auto& [name, record] : catalogue.data()->objs)
                if (record->randomable && record->contain_keys(catalogue, place.keys))
                    standing.push_back(record);
        }
        for (const auto& record : standing) {
            const auto presentation = record ? catalogue.presentation_data_of(record) : nullptr;
            if (!presentation || (!presentation->takeable && !presentation->light_source))
                continue;
            const vantr::math::Vector2<float> size = picture_size(catalogue.obj_presentation_name(record->name));
            const vantr::math::Point2<float> at =
                place.m_obj_creation_data.positions.front().position() - presentation->junction_point;
            const vantr::math::Box2<float> box{at.x, at.y, at.x + size.x, at.y + size.y};
            EXPECT_FALSE(overlap(box, card)) << record->name << " on place " << place.id << " at " << box.left << ", "
                                             << box.top << " to " << box.right << ", " << box.bottom;
            ++checked;
        }
    }
    EXPECT_GT(checked, 10);
}

INSTANTIATE_TEST_SUITE_P(Levels, DemoBonusCardTest, testing::ValuesIn(kBonusLevels),
                         [](const testing::TestParamInfo<Level>& info) { return std::string(info.param.name); });

} // namespace
