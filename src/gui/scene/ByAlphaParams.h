#pragma once

#include <string>

namespace vantr::lumora {
class Skin;
}

namespace vantr::game::gui {

// How an image fades: the alpha it fades to and how fast, per second.
struct ByAlphaParams
{
    float alpha_dst = 0;
    float alpha_speed = 0;

    // False, reading nothing, unless both "alpha_dst" and "alpha_speed"
    // exist at `path`.
    bool read(lumora::Skin& skin, const std::string& path);
};

} // namespace vantr::game::gui
