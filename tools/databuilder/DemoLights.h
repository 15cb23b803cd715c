#pragma once

#include <cstdint>
#include <filesystem>

// The art and cues of the scene's lights and flying figures, below the
// staging folder `data`: under "Gui/images/" the fairy (frames in rows) and
// its light, the ghost and its life bar, the alpha darkening shared by dark
// levels, the dark level's multiply darkening (1024 x 768) and the round
// "LightSource" of light points and the torch; under "Gui/objects/" the
// dark room's picture with its see-through window, the night behind it,
// the landing mask of the rain that falls there ("rain.png", 1024 x 768:
// drops land where it is opaque, more often where it is more so), the lamp
// and its burning fire (frames in rows), its light under "Gui/lightings/";
// the fairy's and the ghost's sounds under "sound/game/".
void MakeDemoLights(const std::filesystem::path& data);

// The dark room's window in its picture, frame included (right and bottom
// outside): the room's picture is clear there but for the frame.
struct DemoWindow
{
    int left, top, right, bottom;
};
inline constexpr DemoWindow kDarkRoomWindow{410, 145, 615, 342};

// A pixel of a dark level's own darkening, which the scene is multiplied by
// with 3D: opaque grey, the complement of the alpha darkening that every
// dark level shares without 3D, so that a level looks as dark either way.
uint32_t DarkLevelShade(int x, int y);
