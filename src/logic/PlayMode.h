#pragma once

#include <string>

namespace vantr::game::logic {

// How a level is played, as the level file names it ("by_title",
// "search_pairs", "search_differences", "by_image", "by_keys").
enum PlayMode
{
    by_title = 0,
    search_pairs = 1,
    search_differences = 2,
    by_image = 3,
    by_keys = 4,
};

// Text to value, exact and case-sensitive; an unknown text is a runtime
// error "Wrong play_mode: ", "Wrong image_type: " or "Wrong task_mode: "
// followed by the text.
PlayMode play_mode_from_str(const std::string& text);
// "contour" 0, "icon" 1, "part" 2.
int image_type_from_str(const std::string& text);
// "titles" 0, "num" 1.
int search_pairs_task_mode_from_str(const std::string& text);

} // namespace vantr::game::logic
