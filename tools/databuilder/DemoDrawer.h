#pragma once

#include <filesystem>

// The object drawer's demo art below the staging folder `data`, under
// "Gui/objects/": the waterfall's strip, which scrolls sideways round and
// round, and the study's urn and fresco (decor that always stays).
void MakeDemoDrawer(const std::filesystem::path& data);
