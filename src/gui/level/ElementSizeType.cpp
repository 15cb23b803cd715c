/*
 * Matches a text against a table whose index is the enum's value.
 */
#include "gui/level/ElementSizeType.h"

#include "vantr/Throw.h"

#include <array>

namespace vantr::game::gui {

ElementSizeType element_size_type_from_str(const std::string& text)
{
    static const std::array<const char*, 2> names{"const", "fit"};
    // Tested before it is decremented, the index runs 1, 0 and then stops.
    for (std::size_t i = names.size(); i-- > 0;) {
        if (text == names[i])
            return ElementSizeType(i);
    }
    const std::string message = "Wrong element_size_type: " + text;
    VANTR_THROW_RUNTIME_ERROR(message.c_str());
}

} // namespace vantr::game::gui
