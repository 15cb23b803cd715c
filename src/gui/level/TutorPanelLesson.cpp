/*
 * Builds pointer tooltips for parts of the level's panel. show asks the derived lesson for its
 * point and text, takes the region's place from the common skin and its image from the main one,
 * and passes the tooltip through on_tooltip_made before adding it to the list. Derived lessons
 * change the close behaviour by overriding that hook.
 */
#include "gui/level/TutorPanelLesson.h"

#include "framework/graphics/MemoryImage.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/Tutor.h"
#include "gui/level/TutorTooltip.h"
#include "lumora/gui/Skin.h"

namespace vantr::game {

TutorPanelLesson::TutorPanelLesson(int id, std::string region_position_path, std::string region_image)
    : TutorLesson(id), m_region_position_path(std::move(region_position_path)), m_region_image(std::move(region_image))
{
}

void TutorPanelLesson::show(Tooltips& tooltips)
{
    const std::shared_ptr<math::Point2<int>> point = pointer_point();
    // No point means no panel to aim at; nothing is added, and a later call may try again.
    if (!point)
        return;
    const math::Point2<int> at = lumora::common_skin()->position(m_region_position_path);
    const gui::TutorTooltip::Region region{at.x, at.y, lumora::skin()->image_by_path(m_region_image)};
    std::shared_ptr<gui::TutorTooltip> tooltip = gui::make_pointer_tooltip(text(), *point, region);
    // The close behaviour is set before the tooltip is handed out.
    on_tooltip_made(*tooltip);
    tooltips.push_back(tooltip);
}

gui::Interface* TutorPanelLesson::panel() const
{
    const gui::GameDesktop* desktop = tutor()->desktop();
    return desktop ? desktop->interface() : nullptr;
}

void TutorPanelLesson::on_tooltip_made(gui::TutorTooltip& tooltip)
{
    learn_on_close(tooltip);
}

std::shared_ptr<math::Point2<int>> TutorPanelLesson::centre(const math::Box2<int>& box)
{
    return std::make_shared<math::Point2<int>>((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}

bool TutorPanelLesson::is_empty(const math::Box2<int>& box)
{
    // A box from 5 to 5 has width 0 and is empty, and so is one whose edges are reversed.
    return box.right - box.left < 1 || box.bottom - box.top < 1;
}

} // namespace vantr::game
