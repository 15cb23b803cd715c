#pragma once

#include <filesystem>

// Draws the art of the quest dialogue, the scenario actions, the comics and
// the results tables into the staging folder `data`, each part in colours
// of its own so that screenshots can tell them apart: the talkers'
// portraits ("Gui/Quests/" + butler, heir, gardener; 160 x 200), the
// dialogue's panel ("Gui/Quests/panel", 800 x 330), the four looks of its
// arrows and answer buttons ("Gui/Quests/next_", "prev_" (40 x 40) and
// "answer_" (440 x 40) + normal, active, selected, disabled), the scenario
// pictures ("Gui/Scenario/attic" and "cellar", 1024 x 768, pale where the
// black text goes), the pictures of the opening comic
// ("Gui/Comics/start/image0" to "image2") and of the intro's
// ("Gui/Comics/intro/image0", "image1"), and the panels of the best results
// and of a level's records ("Gui/Results/best_results" 600 x 600,
// "level_records" 400 x 500).
void MakeDemoQuests(const std::filesystem::path& data);
