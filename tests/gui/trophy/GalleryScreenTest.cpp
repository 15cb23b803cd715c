// The gallery on the demo data: which completed scenes give pictures, the
// zoom between box and screen, paging with its arrows and mirrored pages.

#include "LoggedInFixture.h"
#include "support/ProcessLog.h"

#include "core/CampaignProgressBase.h"
#include "core/ObjsDataReader.h"
#include "core/SingleSession.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/app/ScreenFactories.h"
#include "gui/app/ScreenSystem.h"
#include "gui/menus/GalleryScreen.h"
#include "core/Profile.h"
#include "platform/window/KeyTable.h"
#include "lumora/gui/ImageTextPushButton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace vantr::game;
using gui::GalleryScreen;

namespace {

// Puts the object catalogue behind a logged-in player, because the gallery takes its pictures from
// there. The tests complete scenes first and open the screen afterwards.
class Gallery : public trophytest::LoggedInFixture
{
protected:
    // The catalogue, as the game reads it at its start (the demo has no
    // shadows), from the game's own folder of the objects' pictures.
    void SetUp() override
    {
        LoggedInFixture::SetUp();
        auto& reader = session().objs_data_reader();
        reader.read_scalings();
        reader.read_static_objs();
        reader.read_animated_objs();
        reader.read_compound_objs();
    }

    // Records the named scenes as done in the order given, repeats included. A name that scene()
    // cannot find adds a test failure and passes on a default id with index 0.
    void complete(std::initializer_list<const char*> scenes)
    {
        for (const char* name : scenes) {
            const auto [level, action] = scene(name);
            progress().action_done(level, action);
        }
    }

    // One tick runs after the push, before the caller looks. The shared pointer lets a test go on
    // questioning the screen after it has left the stack.
    std::shared_ptr<GalleryScreen> open()
    {
        auto gallery = std::make_shared<GalleryScreen>(app.system.get());
        controller->push_screen(gallery);
        tick();
        return gallery;
    }

    // Ticks until the gallery rests: no zoom and no scroll under way.
    void rest(const GalleryScreen& gallery)
    {
        // The comparison relies on the enum's order: states from kZoomingOut up count as moving.
        // The cap of 200 ticks ends the wait if an animation sticks, and the caller's next check
        // then fails instead of the test hanging.
        for (int i = 0; i < 200 && (gallery.scrolling() || gallery.picture_state() >= GalleryScreen::kZoomingOut);
             ++i)
            tick();
    }
};

} // namespace

TEST_F(Gallery, OnlyFullScreenScenesGivePicturesInTheOrderTheyWereCompleted)
{
    EXPECT_TRUE(gui::gallery_has_no_pictures());
    EXPECT_FALSE(gui::gallery_has_pictures(*session().profile()));
    // The garden's first window is half the screen wide; a dialogue is no scene.
    complete({"attic", "garden", "hall", "attic"});
    progress().action_done(scene("hall").first, 7);  // no such action: logged, skipped
    // Opened after the bad action is recorded, so that the message counted below belongs to the
    // walk through gallery_level.
    testsupport::ProcessLog log;
    std::vector<std::string> levels;
    for (int n = 0;; ++n) {
        const auto entry = gui::gallery_level(n);
        // An id that holds no string marks the end of the pictures. The loop has no other bound.
        if (!entry.first.c_str())
            break;
        levels.push_back(entry.first.c_str());
    }
    // The calls were attic, garden, hall, attic and hall's action 7. Garden and the bad action
    // drop out, while the repeated attic keeps its second place.
    const std::vector<std::string> expected = {scene("attic").first.c_str(), scene("hall").first.c_str(),
                                               scene("attic").first.c_str()};
    EXPECT_EQ(levels, expected);
    EXPECT_GE(log.count("level_action_index < campaign().level(level_id).actions.size()"), 1u);
    EXPECT_FALSE(gui::gallery_has_no_pictures());
    EXPECT_TRUE(gui::gallery_has_pictures(*session().profile()));
}

TEST_F(Gallery, ThePictureIsTheLowestPlacesObject)
{
    for (const char* level : {"hall", "attic"}) {
        const auto picture = gui::level_background_image(session().objs_data_reader(), level);
        ASSERT_NE(picture, nullptr) << level;
        EXPECT_EQ(picture->GetWidth(), 1024) << level;
        EXPECT_EQ(picture->GetHeight(), 768) << level;
    }
    testsupport::ProcessLog log;
    // Each of the two checks logs once: the load goes on past the missing file and then finds no
    // lowest place either.
    EXPECT_EQ(gui::level_background_image(session().objs_data_reader(), "nowhere"), nullptr);
    EXPECT_EQ(log.count("File::exists(level_path + \".dat\")"), 1u);
    EXPECT_EQ(log.count("lowest_place"), 1u);
}

TEST(GalleryZoom, ThePictureMovesFromTheScreenIntoItsBox)
{
    struct Case
    {
        float width, height;
        vantr::math::Box2<int> box;
    };
    // Boxes are left, top, right, bottom. The first is 500 by 375, so the scale in the box is 500
    // / 1024, about 0.488, which is also 375 / 768. The second gives exactly 0.5.
    const Case cases[] = {
        {1024, 768, {262, 140, 762, 515}},
        {1024, 768, {0, 0, 512, 384}},
        {500, 375, {262, 140, 762, 515}},  // the box as large as the picture
    };
    for (const Case& c : cases) {
        const auto full = GalleryScreen::zoom_placement(c.width, c.height, c.box, 0.0f);
        EXPECT_FLOAT_EQ(full.scale, 1.0f);
        EXPECT_NEAR(full.position.x, 0.0f, 1e-3f);
        EXPECT_NEAR(full.position.y, 0.0f, 1e-3f);
        // The position is that of the unscaled picture, and shrinking about the centre moves the
        // corner inwards by half the size lost. In the first case that is 262 across and 196.5
        // down, so a position of about (0, -56.5) puts the corner at (262, 140).
        const auto boxed = GalleryScreen::zoom_placement(c.width, c.height, c.box, 1.0f);
        // Scaled about its centre, the picture's corner lands on the box's.
        const float left = boxed.position.x + c.width * (1.0f - boxed.scale) / 2.0f;
        const float top = boxed.position.y + c.height * (1.0f - boxed.scale) / 2.0f;
        EXPECT_NEAR(left, float(c.box.left), 0.01f) << c.width;
        EXPECT_NEAR(top, float(c.box.top), 0.01f) << c.width;
        EXPECT_NEAR(boxed.scale * c.width, float(c.box.right - c.box.left), 1.0f) << c.width;
        // Matters most for the third case, whose scale is 1 at both ends: a path found by dividing
        // by the change in scale would give no finite number there.
        const auto half = GalleryScreen::zoom_placement(c.width, c.height, c.box, 0.5f);
        EXPECT_TRUE(std::isfinite(half.position.x) && std::isfinite(half.position.y)) << c.width;
    }
}

TEST_F(Gallery, APressZoomsOutAndBackAndAPressDuringAZoomEndsIt)
{
    complete({"hall"});
    const auto gallery = open();
    EXPECT_EQ(gallery->caption(), L"The hall is in order again");
    const auto& box = gallery->picture_box();
    click_at(10, 10);  // outside the box
    tick();
    EXPECT_EQ(gallery->picture_state(), GalleryScreen::kInBox);
    click_at(box.left + 5, box.top + 5);
    tick();
    EXPECT_EQ(gallery->picture_state(), GalleryScreen::kZoomingOut);
    rest(*gallery);
    EXPECT_EQ(gallery->picture_state(), GalleryScreen::kOnScreen);
    EXPECT_FLOAT_EQ(gallery->zoom_scale(), 1.0f);

    // With the picture on the screen, a press outside the box counts as well and starts the way
    // back.
    click_at(10, 10);
    tick();
    EXPECT_EQ(gallery->picture_state(), GalleryScreen::kZoomingIn);
    // Gives the zoom one more step, so that the next press falls in the middle of it.
    tick();
    click_at(10, 10);
    tick();
    EXPECT_EQ(gallery->picture_state(), GalleryScreen::kInBox) << "a press ends the zoom in its target state";
    key(platform::VK_ESCAPE);
    tick();
    EXPECT_FALSE(gallery->is_top());
}

TEST_F(Gallery, ArrowsPageThroughThePicturesAndOddPagesAreMirrored)
{
    complete({"hall", "attic"});
    const auto gallery = open();
    auto& next = gallery->button(GalleryScreen::kNext);
    auto& prev = gallery->button(GalleryScreen::kPrev);
    EXPECT_FALSE(prev.is_enabled());
    EXPECT_TRUE(next.is_enabled());

    // Page 0 is drawn into an image of its own, to be compared with page 1 after the scroll.
    Vorn::MemoryImage even;
    even.Create(1024, 768);
    Vorn::Graphics even_graphics(&even);
    gallery->on_screen_control_draw(&even_graphics);

    click(next);
    tick();
    EXPECT_TRUE(gallery->scrolling());
    EXPECT_FALSE(next.is_enabled());
    EXPECT_FALSE(prev.is_enabled()) << "both wait for the scroll to end";
    rest(*gallery);
    EXPECT_EQ(gallery->index(), 1);
    EXPECT_FALSE(next.is_enabled()) << "the last picture";
    EXPECT_TRUE(prev.is_enabled());

    Vorn::MemoryImage odd;
    odd.Create(1024, 768);
    Vorn::Graphics odd_graphics(&odd);
    gallery->on_screen_control_draw(&odd_graphics);
    // Pixels lie row by row, so y is multiplied by the width. The mask drops the top byte and
    // leaves the colour to compare.
    const auto pixel = [](Vorn::MemoryImage& image, int x, int y) {
        return image.GetBits()[y * image.GetWidth() + x] & 0xFFFFFFu;
    };
    // Mirroring pairs column x with 1023 - x in the same row: 5 with 1018, 200 with 823 and 1000
    // with 23.
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{200, 700}, std::pair{1000, 20}})
        EXPECT_EQ(pixel(odd, x, y), pixel(even, 1023 - x, y)) << x << "," << y;
}

TEST_F(Gallery, AFullScreenPictureStaysFullScreenOnTheNextPage)
{
    complete({"hall", "attic"});
    const auto gallery = open();
    const auto& box = gallery->picture_box();
    click_at(box.left + 5, box.top + 5);
    tick();
    rest(*gallery);
    ASSERT_EQ(gallery->picture_state(), GalleryScreen::kOnScreen);
    rest(*gallery);  // the arrows glide to their corners
    // rest() watches the zoom and the scroll but not the arrows, so it returns at once here. The
    // extra ticks let the arrow reach its place before it is clicked.
    for (int i = 0; i < 100; ++i)
        tick();
    click(gallery->button(GalleryScreen::kNext));
    tick();
    EXPECT_TRUE(gallery->scrolling());
    rest(*gallery);
    EXPECT_EQ(gallery->index(), 1);
    EXPECT_EQ(gallery->picture_state(), GalleryScreen::kOnScreen);
}
