#pragma once

#include <filesystem>

// The resources that fill the resource group "Common" beyond the few the
// game uses so far, so that the loading bar advances in visible steps: 24
// 64 x 64 tiles in flat colours of distinct hues ("tile_00.png" ...
// "tile_23.png"). Also the window's 32 x 32 icon, "icon.png" in
// `icon_folder`.
void DrawDemoCommon(const std::filesystem::path& folder, const std::filesystem::path& icon_folder);
