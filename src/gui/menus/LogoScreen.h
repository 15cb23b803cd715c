#pragma once

#include <functional>

namespace vantr::game::gui {

class ScreenSystem;

// The logos of the publishers and the developer, shown first in every run.
// Exactly one logo screen exists at a time: it pops itself when the logos
// end and then calls `done`, but stays alive until the start flow deletes
// it once loading is over.
void show_logo_screen(ScreenSystem* system, std::function<void()> done);
// Deletes the logo screen, if there is one.
void delete_logo_screen();

} // namespace vantr::game::gui
