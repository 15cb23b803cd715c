#pragma once

namespace vantr::game::gui {

class FoulDesktop;

// The answer to the logic's foul (action 6): the foul of the kind the
// common skin names for the whole game: a ghost over the scene while the
// level has fouls left, a loss of score (failing the level when none is
// left), a hidden pointer, blots over the scene, or nothing. The foul sound
// plays in every case.
void start_foul(FoulDesktop& desktop);

} // namespace vantr::game::gui
