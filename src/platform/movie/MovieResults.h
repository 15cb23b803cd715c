#pragma once

#include <cstdint>

namespace platform {

// Result of a call between a movie control and its host, with the values of
// the component services the control was written against: zero or positive
// succeeds, negative fails.
using MovieResult = int32_t;

constexpr MovieResult S_OK = 0;
constexpr MovieResult S_FALSE = 1;
constexpr MovieResult E_NOTIMPL = static_cast<MovieResult>(0x80004001u);
constexpr MovieResult E_NOINTERFACE = static_cast<MovieResult>(0x80004002u);
constexpr MovieResult E_FAIL = static_cast<MovieResult>(0x80004005u);
constexpr MovieResult E_INVALIDARG = static_cast<MovieResult>(0x80070057u);
constexpr MovieResult DISP_E_MEMBERNOTFOUND = static_cast<MovieResult>(0x80020003u);
constexpr MovieResult CLASS_E_CLASSNOTAVAILABLE = static_cast<MovieResult>(0x80040111u);

} // namespace platform
