#pragma once

#include <filesystem>

// The object drawer's demo art below the staging folder `data`, under
// "Gui/objects/": the waterfall's strip, which scrolls sideways round and
// round, the study's urn and fresco (decor that always stays), and the
// rain's landing mask over the floor of a 1024 x 768 room
// (drops land where it is opaque, more often where it is more so).
void MakeDemoDrawer(const std::filesystem::path& data);
