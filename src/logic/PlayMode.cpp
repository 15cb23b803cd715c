/*
 * Turns the words of a level file into the numbers the game uses. Each function compares the whole
 * text and throws a runtime error for an unknown word, so no default value comes back.
 */
#include "logic/PlayMode.h"

#include "vantr/Throw.h"

#include <array>

namespace vantr::game::logic {

PlayMode play_mode_from_str(const std::string& text)
{
    // The index is the enum value, so the order must match PlayMode: "by_image" is found at 3 and
    // becomes PlayMode(3).
    static const std::array<const char*, 5> names = {"by_title", "search_pairs", "search_differences", "by_image",
                                                     "by_keys"};
    for (int i = int(names.size()) - 1; i >= 0; --i)
        if (text == names[std::size_t(i)])
            return PlayMode(i);
    VANTR_THROW_RUNTIME_ERROR(("Wrong play_mode: " + text).c_str());
}

int image_type_from_str(const std::string& text)
{
    if (text == "contour")
        return 0;
    if (text == "icon")
        return 1;
    if (text == "part")
        return 2;
    VANTR_THROW_RUNTIME_ERROR(("Wrong image_type: " + text).c_str());
}

int search_pairs_task_mode_from_str(const std::string& text)
{
    if (text == "titles")
        return 0;
    if (text == "num")
        return 1;
    VANTR_THROW_RUNTIME_ERROR(("Wrong task_mode: " + text).c_str());
}

} // namespace vantr::game::logic
