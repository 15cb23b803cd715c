/*
 * Measures an entry for layout and clicks; a missing line counts as zero height.
 */
#include "gui/level/BonusTaskElement.h"

#include "framework/graphics/MemoryImage.h"

namespace vantr::game::gui {

int BonusTaskElement::height() const
{
    int total = 0;
    for (const auto& line : lines)
        total += line ? line->GetCelHeight() : 0;
    return total;
}

} // namespace vantr::game::gui
