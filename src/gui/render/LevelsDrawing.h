#pragma once

// The draw levels and planes that order the level scene. Objects take the
// levels of their places, at most `obj_max`, so every effect, coin, text
// and person comes after them in a plane's group; larger planes lie
// further back and are drawn first.
namespace vantr::game::gui::levels_drawing {

constexpr int obj_max = 499999999;
constexpr int star = 500000000;
constexpr int tip_effect = 510000000;
constexpr int take_effect = 520000000;
constexpr int brush = 525000000;
constexpr int open_effect = 530000000;
constexpr int coin = 610000000;
constexpr int purse = 620000000;
constexpr int text = 900000000;
constexpr int person = 1000000000;

// Renderers tied to no place: after the panel.
constexpr int no_plane = -1;
// The fairy, ghosts, coins and the purse: after everything else.
constexpr int overlay_plane = -20000;

} // namespace vantr::game::gui::levels_drawing
