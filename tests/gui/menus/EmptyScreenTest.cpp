// The tutor's lesson screen: its veil with the tooltips' regions cut out,
// and its closing once the last tooltip is closed.

#include "GuiTestApp.h"
#include "menus/QuietController.h"

#include "framework/graphics/MemoryImage.h"
#include "gui/level/Tutor.h"
#include "gui/level/TutorTooltip.h"
#include "gui/menus/EmptyScreen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

using vantr::game::gui::EmptyScreen;
using vantr::game::gui::TutorTooltip;

namespace {

// A host whose clock stands at 12.5 s and that counts its resumes.
class RecordingTutor : public vantr::game::gui::Tutor
{
public:
    // There is no host behind this tutor. It starts out as showing, so that a test can see the
    // flag cleared when the screen closes.
    RecordingTutor() : Tutor(nullptr) { set_showing(true); }

    float clock() const override { return 12.5f; }
    void resume_host() override { ++resumes; }

    int resumes = 0;
};

// A white picture with the same alpha in every pixel. As a region, alpha 255 cuts the veil away
// entirely and 128 takes about half of it.
std::shared_ptr<Vorn::MemoryImage> region_image(int width, int height, int alpha)
{
    auto image = std::make_shared<Vorn::MemoryImage>();
    image->Create(width, height);
    std::uint32_t* bits = image->GetBits();
    // The alpha goes into the top byte, so 128 gives the pixel 0x80FFFFFF.
    for (int i = 0; i < width * height; ++i)
        bits[i] = static_cast<std::uint32_t>(alpha) << 24 | 0xFFFFFF;
    // The pixels were written straight through the pointer, so the image has to be told of the
    // change.
    image->BitsChanged();
    return image;
}

class LessonScreen : public testing::Test
{
protected:
    guitest::GuiTestApp app;
    RecordingTutor tutor;
    // The screen is given pointers to the system and the tutor. Members are destroyed in reverse
    // order, so being declared last it goes before both.
    std::unique_ptr<EmptyScreen> screen;

    LessonScreen()
    {
        app.make_skins("<empty_screen position=\"0,0\" dimensions=\"200,100\"/>");
        app.make_screen_system();
        app.system->set_pending_controller(
            std::make_shared<menutest::QuietController>(app.system.get(), &app.profile_list));
        app.system->calculate();
        screen = std::make_unique<EmptyScreen>(app.system.get(), &tutor);
    }

    // Adds a tooltip whose region has its top left corner at x, y on the screen; a null image cuts
    // nothing out. The returned pointer lets a test close the tooltip with set_enabled(false).
    std::shared_ptr<TutorTooltip> tooltip(int x, int y, std::shared_ptr<Vorn::MemoryImage> image)
    {
        auto made = std::make_shared<TutorTooltip>("menu/tutor/tooltip");
        made->set_region_without_dark(x, y, std::move(image));
        screen->add_control(made);
        return made;
    }
    int veil_alpha(int x, int y) const
    {
        const Vorn::MemoryImage& veil = screen->veil();
        // Pixels lie row by row: 100,50 on the veil 200 wide is index 10100. GetBits() is not
        // const, hence the cast, but the veil is only read here.
        return static_cast<int>(const_cast<Vorn::MemoryImage&>(veil).GetBits()[y * veil.GetWidth() + x] >> 24);
    }
    void show()
    {
        app.system->push_modal_screen(screen.get());
        app.system->calculate();
    }
};

TEST_F(LessonScreen, TheVeilIsEvenlyHalfDarkWithoutRegions)
{
    tooltip(0, 0, nullptr);
    EXPECT_EQ(screen->modal_alpha(), 0.0f) << "the veil replaces the modal layer";
    ASSERT_EQ(screen->veil().GetWidth(), 200);
    ASSERT_EQ(screen->veil().GetHeight(), 100);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{199, 99}, std::pair{100, 50}})
        EXPECT_EQ(veil_alpha(x, y), 128) << x << "," << y;
    EXPECT_EQ(const_cast<Vorn::MemoryImage&>(screen->veil()).GetBits()[0] & 0xFFFFFF, 0u) << "black";
}

TEST_F(LessonScreen, RegionsAreCutWhereTheyLieOnTheScreenAndOverlapsMultiply)
{
    // This region starts off the screen: of its 20 columns and rows only x 0 to 9 and y 0 to 14
    // are left to cut.
    tooltip(-10, -5, region_image(20, 20, 255));
    tooltip(100, 40, region_image(30, 30, 128));
    tooltip(110, 50, region_image(30, 30, 128));
    struct Case
    {
        int x, y, alpha;
    };
    // In the overlap the second cut works on what the first one left: 64 · 127 / 255 + 0.5 is
    // 32.37, cut down to 32. The point 135,75 lies in the third region alone, and 140,80 is just
    // past its corner.
    for (const Case& c : {Case{0, 0, 0}, Case{9, 14, 0}, Case{10, 0, 128}, Case{0, 15, 128},
                          Case{105, 45, 64},   // 128 · 127 / 255 + 0.5
                          Case{115, 55, 32},   // and again
                          Case{135, 75, 64}, Case{140, 80, 128}})
        EXPECT_EQ(veil_alpha(c.x, c.y), c.alpha) << c.x << "," << c.y;
}

TEST_F(LessonScreen, TheScreenClosesAfterItsLastTooltipAndResumesTheHost)
{
    const auto first = tooltip(0, 0, nullptr);
    const auto second = tooltip(0, 0, nullptr);
    show();
    first->set_enabled(false);
    // Two ticks, as many as follow the closing of the second tooltip, so the screen has had the
    // same chance to close.
    app.system->calculate();
    app.system->calculate();
    EXPECT_FALSE(screen->closed()) << "one tooltip is still open";
    EXPECT_EQ(tutor.resumes, 0);

    second->set_enabled(false);
    app.system->calculate();
    app.system->calculate();
    EXPECT_TRUE(screen->closed());
    EXPECT_FALSE(tutor.is_showing());
    EXPECT_EQ(tutor.last_lesson_time(), 12.5f);
    // The count is taken after two ticks, so a resume repeated on each tick would show.
    EXPECT_EQ(tutor.resumes, 1) << "once";
}

TEST_F(LessonScreen, AScreenWithoutTooltipsClosesOnItsFirstStep)
{
    show();
    app.system->calculate();
    EXPECT_TRUE(screen->closed());
    EXPECT_EQ(tutor.resumes, 1);
}

} // namespace
