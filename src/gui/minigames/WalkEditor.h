#pragma once

#include "minigames/common/WalkHostGame.h"
#include "lumora/gui/ImageCheckButton.h"

#include <memory>
#include <string>
#include <vector>

namespace vantr::lumora {
class EditBox;
}

namespace vantr::game::gui {

// The host's developer panel for the walk game's editor: in the walls mode
// a check button for the editor's opaque flag; in the enemy-paths mode an
// edit box with the turns of the selected path point and the check button
// for its path's circular flag. Both controls apply what they show.
class WalkEditor
{
public:
    WalkEditor(lumora::Control& root, WalkHostGame& game);
    ~WalkEditor();

    void step();
    void apply();

    // "(angle; time)," for each turn, numbers as a text stream writes them.
    static std::string turns_text(const std::vector<WalkHostGame::Turn>& turns);
    // Pairs in parentheses; a pair without its own ";" takes the next one
    // in the text, and text outside parentheses is ignored.
    static std::vector<WalkHostGame::Turn> parse_turns(const std::string& text);

    lumora::EditBox& turns_box() const { return *m_box; }
    lumora::ImageCheckButton& flag_button() { return m_flag; }

private:
    WalkHostGame& m_game;
    std::unique_ptr<lumora::EditBox> m_box;
    lumora::ImageCheckButton m_flag;
    WalkHostGame::PointId m_shown;

    void refresh();
    bool path_alive() const;
};

} // namespace vantr::game::gui
