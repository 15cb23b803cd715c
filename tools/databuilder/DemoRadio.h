#pragma once

#include <cstdint>
#include <filesystem>

// The radio game's art below the staged data folder `data`, in
// "Gui/MiniGames/radio/": the radio set "background.jpg" (1024 x 768) with
// an opening for the wave display at (262, 120), 500 x 240, and under it a
// plate that says how to tune; the display's glass and bezel "display.png"
// of that size, clear in the middle; and the code sheet "background_1.png"
// (944 x 560, drawn at (40, 60)) on which the alphabet and the message are
// written, with a line on how to key them.
void MakeDemoRadio(const std::filesystem::path& data);

// Where the radio's instructions are written on the screen (right and
// bottom outside), and their letters' colours, 0xRRGGBB: the tuning plate
// of the set, and the lines on keying of the code sheet.
struct DemoRadioBox
{
    int left, top, right, bottom;
};
inline constexpr DemoRadioBox kDemoRadioPlate{152, 452, 872, 532};
inline constexpr std::uint32_t kDemoRadioInk = 0xF5E6B8;
inline constexpr DemoRadioBox kDemoRadioKeying{480, 460, 968, 604};
inline constexpr std::uint32_t kDemoRadioKeyingInk = 0x3D291F;
