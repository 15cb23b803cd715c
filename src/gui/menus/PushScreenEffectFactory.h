#pragma once

#include <memory>
#include <string>

namespace vantr::lumora {
class BasicScreen;
class PushScreenEffect;
}

namespace vantr::game::gui {

// The transition a screen wants, as the skins say: the common skin's
// "push_screen_effect_type" at the screen's path, or else at its dialog
// template "menu/dialogs/" + the main skin's "type". None when neither
// names one. The screen keeps the effect for all its showings.
std::unique_ptr<vantr::lumora::PushScreenEffect> create_push_screen_effect(vantr::lumora::BasicScreen* screen,
                                                                           const std::string& skin_path);

// The effect of a given type for the path its values are read at; none
// for an empty type, and none with a soft check for an unknown one.
std::unique_ptr<vantr::lumora::PushScreenEffect> create_push_screen_effect_of_type(
    vantr::lumora::BasicScreen* screen, const std::string& effect_type, const std::string& skin_path);

} // namespace vantr::game::gui
