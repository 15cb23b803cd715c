#pragma once

#include "logic/GameActionData.h"

#include <utility>

namespace vantr::game::logic {

// A payload of one value (actions 53 to 55).
template <class T>
struct GameActionData_Value : GameActionData
{
    GameActionData_Value() = default;
    explicit GameActionData_Value(T value) : value(std::move(value)) {}
    T value{};
};

} // namespace vantr::game::logic
