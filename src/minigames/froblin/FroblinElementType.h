#pragma once

#include <array>
#include <string>

namespace vantr::froblin {

// One kind of element of the falling-lines board: the name its pictures are
// found by and, for each of the five looks (normal0, normal1, active,
// disappear, hint), how many frames its strip stacks and how long one pass
// plays.
struct FroblinElementType
{
    static constexpr int kStates = 5;
    // The looks in order; the names key both the settings and the pictures.
    static constexpr std::array<const char*, kStates> kStateNames{"normal0", "normal1", "active", "disappear",
                                                                  "hint"};

    std::string id;
    std::array<int, kStates> rows_in_animation{};
    std::array<float, kStates> animation_time{};
};

} // namespace vantr::froblin
