#pragma once

#include "gui/menus/ConfirmationScreen.h"
#include "lumora/DamagedFile.h"

#include <functional>
#include <string>

namespace vantr::game::gui {

class SessionControllerBase;

// The notice that a file of the player's was found damaged and set aside:
// which file, what the game kept (the players of a list by name, a level by
// its title), and where the copy of the damaged file is, in the words the
// skin gives the file's kind at "menu/damaged-file". OK, Enter and Escape
// each close it and tell the notification.
class DamagedFileScreen : public ConfirmationScreen
{
public:
    DamagedFileScreen(ScreenSystem* system, const lumora::DamagedFile& file);

    void on_back() override;

    // The notice's words for the file.
    static std::wstring text_for(const lumora::DamagedFile& file);

    // Shows the notice of the next damaged file the player has not been
    // told of (the session's results among them); `closed` runs when the
    // player closes it. False when there is none left to tell.
    static bool tell_next(SessionControllerBase& controller, std::function<void()> closed);
};

} // namespace vantr::game::gui
