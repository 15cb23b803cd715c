// The demo's brush transition: the question before clearing the results is
// painted in along the builder's recorded zigzag in about a third of a
// second, with the brush picture and sound the builder made, and then shows
// as usual.

#include "menus/DemoScreens.h"

#include "core/GameScoreResult.h"
#include "core/ResultEntry.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/app/ScreenSystem.h"
#include "gui/menus/BrushPushScreenEffect.h"
#include "gui/menus/BestResultsScreen.h"
#include "gui/menus/ConfirmRemoveResultsScreen.h"
#include "logic/MotionCurves.h"
#include "support/ProcessLog.h"
#include "lumora/gui/ImageTextPushButton.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using namespace vantr::game;
using namespace vantr::game::gui;

namespace {

class DemoBrushPush : public menutest::DemoScreens
{
};

// The share of the revealed picture's pixels that show.
double shown_share(const std::shared_ptr<Vorn::MemoryImage>& image)
{
    const std::uint32_t* bits = image->GetBits();
    const int count = image->GetWidth() * image->GetHeight();
    int shown = 0;
    // A pixel counts as soon as its alpha is not 0, so soft edges of the stroke are included at
    // full weight.
    for (int i = 0; i < count; ++i)
        shown += (bits[i] >> 24) != 0 ? 1 : 0;
    return static_cast<double>(shown) / count;
}

TEST_F(DemoBrushPush, TheClearingQuestionIsPaintedInAlongTheRecordedZigzag)
{
    session().add_result(core::ResultEntry("Ann", std::make_shared<core::GameScoreResult>(9000)));
    BestResultsScreen* best = controller->best_results_screen();
    app.system->push_modal_screen(best);
    settle();

    // Begun once the results screen has settled, so the checks at the end concern the question and
    // its effect.
    testsupport::ProcessLog log;
    click(best->clear_button());
    tick();
    auto* question = dynamic_cast<ConfirmRemoveResultsScreen*>(app.system->top_screen());
    ASSERT_NE(question, nullptr);
    // The test only watches this effect through a plain pointer and does not delete it.
    auto* effect = dynamic_cast<BrushPushScreenEffect*>(question->create_push_effect());
    ASSERT_NE(effect, nullptr);
    EXPECT_GE(effect->brush_effect().path().positions.size(), 20u) << "the builder's stroke";
    const auto& revealed = effect->brush_effect().current_image();
    ASSERT_NE(revealed, nullptr);
    EXPECT_EQ(revealed->GetWidth(), 480) << "the skin's box";

    double before = shown_share(revealed);
    bool grew = false;
    int frames = 0;
    // The limit of 200 frames ends the loop if the effect does not stop; is_running() is then
    // still true and fails the check below.
    for (; frames < 200 && effect->is_running(); ++frames) {
        app.mWidgetManager->PaintDirtyWidgets();
        tick();
        const double now = shown_share(revealed);
        // One frame with more paint than the one before is enough; frames that add nothing are
        // allowed.
        grew = grew || now > before;
        before = now;
    }
    EXPECT_TRUE(grew);
    EXPECT_FALSE(effect->is_running());
    // Two ticks of tolerance either way: one tick already ran after the click, before the counting
    // began, and the time need not be a whole number of ticks.
    EXPECT_NEAR(frames * static_cast<double>(app.tick_ms()), 350.0, 2.0 * app.tick_ms()) << "the skin's time";
    // After the loop this holds the share of the last frame, no longer the one at the start.
    EXPECT_GT(before, 0.8) << "the zigzag covers most of the box";
    EXPECT_TRUE(question->ok_button().is_visible());
    // The added log text is printed on failure, so the message that broke the rule can be read at
    // once.
    EXPECT_EQ(log.count("EXPECT:"), 0u) << log.added();
    EXPECT_EQ(log.count("Cannot"), 0u) << log.added();
}

} // namespace
