#pragma once

#include <filesystem>

// Draws the art of the start-up screens and the main menu into the staging
// folder `data`, in flat colours that differ from look to look so that
// screenshots can be probed pixel by pixel: the loading animation's strips
// ("Gui/Screens/Loading/animation0" the background, "animation1" the bar)
// and progress sign, the menu title, the buttons' brackets, the four looks
// of the "menu" button kind, the menu's background and the publisher's and
// developer's pictures; the two fonts of the loading texts; and the button
// sounds ("sounds/menu/button_" + selected, deselected, activated,
// deactivated) with the volume-measuring sound ("sounds/menu/measure").
void MakeDemoMenus(const std::filesystem::path& data);
