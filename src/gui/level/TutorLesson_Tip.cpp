/*
 * Points at the panel's tip button at m_next_time, a deadline that events 5, 9 and 16 and each
 * close of the tooltip move forward. make_tooltips first asks the campaign player how often the
 * lesson was shown, and learns it at the limit instead of showing it again. show replaces the
 * base's version, because the undarkened region is a copy of the button's own image.
 */
#include "gui/level/TutorLesson_Tip.h"

#include "core/CampaignPlayer.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/level/GameTipButton.h"
#include "gui/level/Interface.h"
#include "gui/level/Tutor.h"
#include "gui/level/TutorTooltip.h"
#include "lumora/ConfigValueReadOnly.h"

namespace vantr::game {

namespace {

const lumora::ConfigValueReadOnly<float> g_time_to_teach("tutor_lesson_tip/@time_to_teach", 10.0f);
const lumora::ConfigValueReadOnly<float> g_remind_interval("tutor_lesson_tip/@remind_interval", 180.0f);
const lumora::ConfigValueReadOnly<unsigned int> g_teach_times("tutor_lesson_tip/@teach_times", 3u);

// A plain copy of the look, so that a strip of frames gives its first.
std::shared_ptr<Vorn::MemoryImage> copy_of(Vorn::Image* look)
{
    // Without a look the region has no image, and nothing is cut from the dark.
    if (!look)
        return nullptr;
    auto image = std::make_shared<Vorn::MemoryImage>();
    image->Create(look->GetWidth(), look->GetHeight());
    image->Clear();
    Vorn::Graphics(image.get()).DrawImage(*look, 0, 0);
    return image;
}

} // namespace

// The two region arguments are read only by the base's show, which this class replaces.
TutorLesson_Tip::TutorLesson_Tip() : TutorPanelLesson(11, "", "")
{
}

void TutorLesson_Tip::on_attached()
{
    // With the defaults, event 5 at clock 0 makes the lesson due at 10; an object taken at 7 moves
    // that to 187.
    subscribe(5, [this](logic::GameAction&) { m_next_time = clock() + g_time_to_teach.value(); });
    subscribe(9, [this](logic::GameAction&) { m_next_time = clock() + g_remind_interval.value(); });
    // Unlike a taken object, this event also closes a tooltip that is already open.
    subscribe(16, [this](logic::GameAction&) {
        hide_tooltips();
        m_next_time = clock() + g_remind_interval.value();
    });
}

void TutorLesson_Tip::make_tooltips(Tooltips& tooltips)
{
    const core::CampaignPlayer* player = tutor()->campaign_player();
    // With the default of 3, a count of 3 learns the lesson without a fourth tooltip. Without a
    // campaign player there is no limit.
    if (player && std::uint32_t(player->lesson_shown_count(std::size_t(id()))) >= g_teach_times.value()) {
        learn();
        return;
    }
    if (m_next_time <= clock() && !is_showing())
        show(tooltips);
}

std::wstring TutorLesson_Tip::text()
{
    return skin_text("menu/tutor/tip");
}

std::shared_ptr<math::Point2<int>> TutorLesson_Tip::pointer_point()
{
    const gui::Interface* interface = panel();
    return interface ? centre(interface->tip_button_rect()) : nullptr;
}

void TutorLesson_Tip::show(Tooltips& tooltips)
{
    const gui::Interface* interface = panel();
    if (!interface)
        return;
    const math::Box2<int> button = interface->tip_button_rect();
    const gui::GameTipButton* tip_button = interface->tip_button();
    const gui::TutorTooltip::Region region{button.left, button.top,
                                           copy_of(tip_button ? tip_button->image(0) : nullptr)};
    // pointer_point gives none only without a panel, which the return above has ruled out, so it
    // can be dereferenced.
    std::shared_ptr<gui::TutorTooltip> tooltip = gui::make_pointer_tooltip(text(), *pointer_point(), region);
    remind_on_close(*tooltip, m_next_time, g_remind_interval.value());
    tooltips.push_back(tooltip);
}

} // namespace vantr::game
