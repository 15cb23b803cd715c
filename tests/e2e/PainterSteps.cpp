/*
 * Recognises the painter in a recorded run in two ways. One check tells whether the completion
 * notice on top belongs to the painter, and the other takes the solved board and adds a sample of
 * its background to what was seen.
 */
#include "PainterSteps.h"

#include "CampaignSteps.h"
#include "RunSteps.h"

#include "core/CampaignProgressBase.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/menus/MiniGameCompleteScreen.h"
#include "minigames/painter/MiniGamePainter.h"

namespace maintest {

namespace {

// The attic's fifth action opens the painter.
constexpr char kAttic[] = "1;0";
constexpr int kPainterAction = 4;
// Its picture, from the graphics folder of the demo catalogue's "painter_1".
constexpr char kPicture[] = "data/Gui/MiniGames/painter/background";

} // namespace

// The same notice also ends other mini games, the lock among them, so the running action's index,
// counted from 0, tells the painter's apart. Without any progress the answer is false.
bool painter_notice_shown(vantr::game::GameApp& app)
{
    vantr::game::core::CampaignProgressBase* progress = campaign_progress(app);
    return top_as<vantr::game::gui::MiniGameCompleteScreen>(app) && progress &&
           progress->level_action_index(vantr::InternedString(kAttic)) == kPainterAction;
}

InputScript::Condition painter_seen_done(std::shared_ptr<MiniGameSeen> seen)
{
    return solved_board<vantr::mini_game_painter::MiniGamePainter>(
        std::move(seen),
        [](vantr::mini_game_painter::MiniGamePainter&, const vantr::game::gui::MiniGameScreen&, MiniGameSeen& seen) {
            const auto picture = game_picture(kPicture);
            // A picture that did not load is noted as a fault, and the sample is then left out, as
            // it would read through a null pointer.
            seen.fault_unless(picture != nullptr, "its picture");
            if (picture)
                seen.pixels.push_back(picture_middle(*picture, {512, 384}, "its picture's middle"));
        });
}

} // namespace maintest
