#pragma once

#include <filesystem>

// The carving game's art below the staged data folder `data`, in
// "Gui/MiniGames/carving/": the background, the reference ("original") with
// the marks of DemoCarvingMarks.h carved in, the two wood layers, and per
// instrument i its marks picture ("instrument_<i>_marks_orig", one opaque
// pixel per mark) and in "Instrument_<i>/" its cursor, mark mask, mark
// shadow and button looks. Instrument 0 is a round gouge, 1 a narrow chisel.
void MakeDemoCarving(const std::filesystem::path& data);
