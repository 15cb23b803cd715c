#pragma once

#include <filesystem>
#include <string>

// The art, sounds and music of the campaign map below the staging folder
// `data`: the chapter backgrounds ("Gui/Backgrounds/manor" and "grounds",
// 1024 x 768), the first plane over the map's lower edge
// ("Gui/Backgrounds/campaign-first-plane", transparent above a hill line),
// the back button's brackets, a round picture of its own colour for each
// level button ("Gui/Buttons/Levels/" + name + "-normal" and, with a light
// ring, "-normal-active"), the level buttons' state sounds as Ogg Vorbis
// ("Gui/sound/level_button_" + selected, deselected, activated,
// deactivated) and the map's playlist "music/campaign.txt" naming the demo
// tracks below `musicPath`.
void MakeDemoCampaign(const std::filesystem::path& data, const std::string& musicPath);
