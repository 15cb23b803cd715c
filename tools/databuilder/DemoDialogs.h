#pragma once

#include <filesystem>

// Draws the art of the demo's dialogs into `folder`, each part one flat
// colour of its own so that screenshots can tell them apart: the question
// panel ("question.png", 520 x 350), the new-player, player-list and
// options panels ("new_player.png" 500 x 300, "select_player.png"
// 500 x 420, "options.png" 560 x 480), the slider thumb and track
// ("thumb.png" 24 x 32, "track.png" 300 x 12) and the eight looks of a
// check box, 32 x 32 ("check_normal.png" ... "check_disabled.png" and
// "checked_normal.png" ... "checked_disabled.png").
void DrawDemoDialogs(const std::filesystem::path& folder);
