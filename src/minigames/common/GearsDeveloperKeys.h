#pragma once

#include <string>

namespace vantr::game::gui {

// The gears game's developer operations that the host's keys E, G, P and S
// reach under "debug/@cheating". The gears game implements it.
class GearsDeveloperKeys
{
public:
    virtual ~GearsDeveloperKeys() = default;

    // 0 play, 1 editing the axis points.
    virtual void set_mode(int mode) = 0;
    virtual void toggle_outlines() = 0;
    virtual void save_points(const std::string& file_name) = 0;
};

} // namespace vantr::game::gui
