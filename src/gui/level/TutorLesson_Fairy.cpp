/*
 * Takes the fairy from action 25, holds it weakly, and gives a tooltip once its whole frame is
 * inside the screen. The lesson is learned as the tooltip is given, without waiting for it to
 * close. The tooltip points at the fairy's position, with the hint light as its region if there is
 * one.
 */
#include "gui/level/TutorLesson_Fairy.h"

#include "framework/graphics/MemoryImage.h"
#include "gui/level/GameActionData_Fairy.h"
#include "gui/render/FairyRenderer.h"
#include "gui/level/TutorTooltip.h"
#include "logic/GameAction.h"
#include "lumora/ConfigValueReadOnly.h"

namespace vantr::game {

namespace {

const lumora::ConfigValueReadOnly<int> g_screen_lx("screen/@lx", 1024);
const lumora::ConfigValueReadOnly<int> g_screen_ly("screen/@ly", 768);

bool wholly_on_screen(const gui::FairyRenderer& fairy)
{
    const math::Point2<float> at = fairy.position();
    const math::Dimensions2<int> size = fairy.frame_size();
    // The position is the middle of the frame, and the right and bottom limits are strict. A frame
    // 100 wide on a 1024 screen passes for x from 50 to 973.
    const int left = static_cast<int>(at.x) - size.width / 2;
    const int top = static_cast<int>(at.y) - size.height / 2;
    return left >= 0 && left + size.width < g_screen_lx.value() && top >= 0 &&
           top + size.height < g_screen_ly.value();
}

} // namespace

TutorLesson_Fairy::TutorLesson_Fairy() : TutorLesson(20)
{
}

void TutorLesson_Fairy::on_attached()
{
    subscribe(25, [this](logic::GameAction& action) {
        if (const auto data = action.data<gui::GameActionData_Fairy>())
            m_fairy = data->fairy;
    });
}

void TutorLesson_Fairy::make_tooltips(Tooltips& tooltips)
{
    const std::shared_ptr<gui::FairyRenderer> fairy = m_fairy.lock();
    // Returning before learn keeps the lesson active, so a fairy still partly outside is tested
    // again on a later step.
    if (!fairy || !wholly_on_screen(*fairy))
        return;
    learn();
    show(tooltips);
}

void TutorLesson_Fairy::show(Tooltips& tooltips)
{
    const std::wstring text = skin_text("menu/tutor/fairy");
    const std::shared_ptr<gui::FairyRenderer> fairy = m_fairy.lock();
    if (!fairy) {
        tooltips.push_back(plain_tooltip(text));
        return;
    }
    const math::Point2<int> at(static_cast<int>(fairy->position().x), static_cast<int>(fairy->position().y));
    gui::TutorTooltip::Region region;
    // Centres the light on the fairy: at x 500, a light 200 wide starts at 400. Without a light
    // the region stays as default-built.
    if (std::shared_ptr<Vorn::MemoryImage> light = fairy->hint_light())
        region = {at.x - light->GetWidth() / 2, at.y - light->GetHeight() / 2, light};
    tooltips.push_back(gui::make_pointer_tooltip(text, at, region));
}

} // namespace vantr::game
