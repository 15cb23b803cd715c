// The task list's element effects: fades that end at their alpha, and the
// brush wipe that first fades the object in over its outline.

#include "GuiTestApp.h"

#include "gui/render/BrushEffect.h"
#include "gui/render/AppearanceByAlpha.h"
#include "gui/render/DisappearanceByAlpha.h"
#include "gui/render/DisappearanceByBrush.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

using namespace vantr::game::gui;

// Every pixel gets the same 32-bit value with alpha in its top byte, so 0xFFFF0000u is opaque red
// and 0x00000000u is fully transparent. Each call makes a new image, so no two effects share
// pixels.
std::shared_ptr<Vorn::MemoryImage> flat(int width, int height, std::uint32_t pixel)
{
    auto image = std::make_shared<Vorn::MemoryImage>();
    image->Create(width, height);
    for (int i = 0; i < width * height; ++i)
        image->GetBits()[i] = pixel;
    // The pixels were written straight through the pointer, so the image has to be told that they
    // changed.
    image->BitsChanged();
    return image;
}

// Steps of `dt` until finished; the time taken, or -1 when never within 10 s.
float time_to_finish(ElementDisappearance& effect, float dt)
{
    float time = 0.0f;
    // An effect that is finished from the start is never updated and gives exactly 0.
    while (!effect.finished()) {
        // Checked before the step, so with dt 0.25 the loop gives up once time has reached 10.25.
        if (time > 10.0f)
            return -1.0f;
        effect.update(dt);
        time += dt;
    }
    return time;
}

TEST(ElementFades, EndAtTheirAlpha)
{
    struct Case
    {
        const char* name;
        bool appearing;
        float start, alpha_dst, alpha_speed;
        float expected_seconds;
    };
    // 255 / 510 takes 0.5 s, two steps of 0.25. A start of 100 is already below the end of 200, so
    // that fade-out needs no step at all. 255 / 255 takes 1 s, four steps.
    const Case cases[] = {
        {"fade out at 510 from 255", false, 255.0f, 0.0f, 510.0f, 0.5f},
        {"fade out whose end lies above its start", false, 100.0f, 200.0f, 510.0f, 0.0f},
        {"fade in at 255 from 0", true, 0.0f, 255.0f, 255.0f, 1.0f},
        {"fade in beyond 255 never ends", true, 0.0f, 300.0f, 510.0f, -1.0f},
    };
    for (const Case& c : cases) {
        const DisappearanceByAlphaParams params{c.alpha_dst, c.alpha_speed};
        std::unique_ptr<ElementDisappearance> effect;
        if (c.appearing)
            effect = std::make_unique<AppearanceByAlpha>(flat(2, 2, 0xFFFFFFFFu), c.start, params);
        else
            effect = std::make_unique<DisappearanceByAlpha>(flat(2, 2, 0xFFFFFFFFu), c.start, params);
        // 0.25 is exact in binary, so the summed time carries no rounding error and can be
        // compared with the exact quotient.
        EXPECT_FLOAT_EQ(time_to_finish(*effect, 0.25f), c.expected_seconds) << c.name;
    }
}

TEST(ElementFades, DrawTheImageWithTheirAlpha)
{
    DisappearanceByAlpha fade(flat(1, 1, 0xFFFFFFFFu), 255.0f, {0.0f, 510.0f});
    // 255 - 510 * 0.25 leaves 127.5; the tolerance of 1 below allows for either way of rounding
    // it.
    fade.update(0.25f);
    Vorn::MemoryImage target;
    target.Create(4, 4);
    // Cleared first, so that pixel (0, 0), which the fade does not cover, must still read 0
    // afterwards.
    target.Clear();
    Vorn::Graphics graphics(&target);
    fade.draw(graphics, vantr::math::Point2<int>{2, 1});
    EXPECT_NEAR(int(target.GetBits()[1 * 4 + 2] >> 24), 127, 1);
    EXPECT_EQ(target.GetBits()[0], 0u);
}

class BrushWipe : public testing::Test
{
protected:
    void SetUp() override
    {
        app.make_skins("");
        // A stroke across the middle of a 20 × 20 element, for both kinds.
        BrushEffect recorder;
        recorder.set_image(flat(20, 20, 0xFFFFFFFFu));
        recorder.start_recording({0, 10}, {30.0f, 255.0f, 0.0f}, BrushEffect::kWipe);
        // Five records at x = 4, 8, 12, 16 and 20, 0.1 s each: half a second of stroke along row
        // 10.
        for (int x = 4; x <= 20; x += 4)
            recorder.record(0.1f, {float(x), 10});
        // The folder must exist before the two files are saved. Both kinds get the same stroke,
        // and the effect is handed only the folder, so the file names matter.
        std::filesystem::create_directories(app.folder.path() / "strokes");
        recorder.save_brush_data(app.folder.file("strokes/brush_data__element_image.dat"));
        recorder.save_brush_data(app.folder.file("strokes/brush_data__element_text.dat"));
        params.brush_path_fname = app.folder.file("strokes");
        params.playing_time = 1.0f;
        params.image1_appear_time = 0.5f;
    }

    guitest::GuiTestApp app;
    DisappearanceByBrushParams params;
};

TEST_F(BrushWipe, ObjectFadesInOverItsOutlineThenBothAreWipedAway)
{
    // A transparent outline and an opaque red object, so any red found in the merged image can
    // only come from the object.
    DisappearanceByBrush wipe(flat(20, 20, 0x00000000u), flat(20, 20, 0xFFFF0000u), params);
    EXPECT_EQ(wipe.stage(), 0);
    // Half of the 0.5 s appear time: 255 * 0.25 / 0.5 = 127.5. The second quarter second completes
    // the fade and moves on to stage 1.
    wipe.update(0.25f);
    EXPECT_EQ(wipe.stage(), 0);
    EXPECT_NEAR(wipe.image_appear_alpha(), 127.5f, 0.01f);
    wipe.update(0.25f);
    ASSERT_EQ(wipe.stage(), 1) << "the brush starts once the object is fully in";
    const auto& merged = wipe.brush().current_image();
    ASSERT_TRUE(merged);
    // Row 10, column 10 lies on the recorded stroke, so the same pixel serves to check the merge
    // now and the wipe at the end.
    const std::uint32_t middle = merged->GetBits()[10 * 20 + 10];
    EXPECT_EQ(middle >> 24, 255u) << "the object is merged into the outline";
    EXPECT_GE((middle >> 16) & 0xFFu, 254u);
    EXPECT_FALSE(wipe.finished());
    float time = 0.0f;
    // The limit of 5 s keeps a wipe that never finishes from hanging the test.
    while (!wipe.finished() && time < 5.0f) {
        wipe.update(0.1f);
        time += 0.1f;
    }
    EXPECT_TRUE(wipe.finished());
    // Counted from the start of the brush stage, so the 0.5 s of fading in is not included. The
    // margin covers the 0.1 s steps.
    EXPECT_NEAR(time, 1.0f, 0.15f);
    EXPECT_EQ(merged->GetBits()[10 * 20 + 10] >> 24, 0u) << "wiped along the stroke";
}

TEST_F(BrushWipe, TextIsWipedAtOnce)
{
    params.image1_appear_time = 0.5f;
    // Without a second image there is nothing to fade in, so the effect starts at stage 1 although
    // the appear time is 0.5.
    DisappearanceByBrush wipe(flat(20, 20, 0xFFFFFFFFu), nullptr, params);
    EXPECT_EQ(wipe.stage(), 1);
    Vorn::MemoryImage target;
    target.Create(40, 40);
    Vorn::Graphics graphics(&target);
    wipe.draw_top(graphics, {5.0f, 5.0f}, true);  // no sprite in this skin: nothing, and no fault
}

} // namespace
