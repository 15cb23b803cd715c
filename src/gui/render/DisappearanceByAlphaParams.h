#pragma once

#include <string>

namespace vantr::lumora {
class Skin;
}

namespace vantr::game::gui {

// A fade: the alpha at which it is over and its speed in alpha units per second.
struct DisappearanceByAlphaParams
{
    float alpha_dst = 0.0f;
    float alpha_speed = 0.0f;

    // True only when the skin has both "alpha_dst" and "alpha_speed" at the
    // path; nothing is changed otherwise.
    bool load(lumora::Skin& skin, const std::string& path);
};

} // namespace vantr::game::gui
