#pragma once

#include <string>

namespace vantr::game::gui {

// One catalogue presentation on the designers' item page.
struct ItemRecord
{
    std::string title_key;
    std::wstring title;
    std::wstring pair_title;
    std::string image_name;
    std::string image_path;
};

} // namespace vantr::game::gui
