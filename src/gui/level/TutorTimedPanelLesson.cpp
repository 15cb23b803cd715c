/*
 * Runs panel lessons that wait for a moment on the clock. is_ready can hold a lesson back until
 * its part has a size, make_tooltips compares the clock with the fixed time, and the base's show
 * then uses the text key and the centre of part_rect.
 */
#include "gui/level/TutorTimedPanelLesson.h"

#include "gui/level/Interface.h"

namespace vantr::game {

TutorTimedPanelLesson::TutorTimedPanelLesson(int id, float time_to_show, std::string text_key,
                                             std::string region_position_path, std::string region_image,
                                             bool needs_part)
    : TutorPanelLesson(id, std::move(region_position_path), std::move(region_image)),
      m_time_to_show(time_to_show),
      m_text_key(std::move(text_key)),
      m_needs_part(needs_part)
{
}

bool TutorTimedPanelLesson::is_ready()
{
    if (!TutorPanelLesson::is_ready())
        return false;
    const gui::Interface* interface = panel();
    // When the part is not needed, a missing panel does not block readiness; pointer_point then
    // gives none and show adds nothing.
    return !m_needs_part || (interface && !is_empty(part_rect(*interface)));
}

void TutorTimedPanelLesson::make_tooltips(Tooltips& tooltips)
{
    // The time stays reached once passed, so is_showing is what prevents a second tooltip on each
    // call.
    if (clock() >= m_time_to_show && !is_showing())
        show(tooltips);
}

std::wstring TutorTimedPanelLesson::text()
{
    return skin_text(m_text_key);
}

std::shared_ptr<math::Point2<int>> TutorTimedPanelLesson::pointer_point()
{
    const gui::Interface* interface = panel();
    return interface ? centre(part_rect(*interface)) : nullptr;
}

} // namespace vantr::game
