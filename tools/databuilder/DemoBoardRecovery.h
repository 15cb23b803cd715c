#pragma once

#include <filesystem>

// The board-recovery game's art below the staged data folder `data`, in
// "Gui/MiniGames/board_recovery/": the background, one picture per line of
// DemoBoardLines.h covering the whole game area ("line0" ..., the trace
// opaque, everything else transparent), the ends in their four looks
// ("end-normal", "end-selected", "end-active", "end-complete") and each
// line's lamp ("indicator_<i>_on", "indicator_<i>_off").
void MakeDemoBoardRecovery(const std::filesystem::path& data);
