#include "PainterSteps.h"

#include "CampaignSteps.h"
#include "RunSteps.h"

#include "core/CampaignProgressBase.h"
#include "gui/menus/MiniGameCompleteScreen.h"

namespace maintest {

namespace {

// The attic's fifth action opens the painter.
constexpr char kAttic[] = "1;0";
constexpr int kPainterAction = 4;

} // namespace

bool painter_notice_shown(vantr::game::GameApp& app)
{
    vantr::game::core::CampaignProgressBase* progress = campaign_progress(app);
    return top_as<vantr::game::gui::MiniGameCompleteScreen>(app) && progress &&
           progress->level_action_index(vantr::InternedString(kAttic)) == kPainterAction;
}

} // namespace maintest
