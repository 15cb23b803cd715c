/*
 * Combines two configured whole numbers, each with its own default, into one float vector, asking
 * for both on every call.
 */
#include "logic/ScreenSize.h"

#include "lumora/ConfigValueReadOnly.h"

namespace vantr::game::logic {

namespace {
const lumora::ConfigValueReadOnly<int> g_screen_lx("screen/@lx", 1024);
const lumora::ConfigValueReadOnly<int> g_screen_ly("screen/@ly", 768);
} // namespace

math::Vector2<float> screen_size()
{
    return {float(g_screen_lx.value()), float(g_screen_ly.value())};
}

} // namespace vantr::game::logic
