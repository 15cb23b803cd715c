#pragma once

#include <cstdint>

namespace vantr::game::core {

// What the player did with one tutor lesson.
struct LessonState
{
    bool learned = false;
    std::int32_t shown = 0;  // times the lesson was shown

    friend bool operator==(const LessonState&, const LessonState&) = default;
};

} // namespace vantr::game::core
