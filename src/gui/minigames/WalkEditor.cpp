/*
 * Keeps two controls and the walk game's editor in agreement, in both directions. step chooses
 * what to show from the game's mode and editor mode and has refresh load the values; a change in a
 * control runs apply, which writes the values to the game. refresh can set off apply as well,
 * through the check button, so the order in which it fills the controls matters.
 */
#include "gui/minigames/WalkEditor.h"

#include "platform/system/NumberText.h"
#include "vantr/TextConversion.h"
#include "lumora/gui/Control_Impl_.h"
#include "lumora/gui/EditBox.h"

#include <locale>
#include <sstream>

namespace vantr::game::gui {

namespace {

const std::string kPath = "menu/MiniGameScreen/WalkEditor";
const wchar_t* const kHint = L"(<dangle>;<dtime>), ...";

// Two separate scales share the values 0 and 1: kPlay and kEdit are compared with mode(), kWalls
// and kEnemyPaths with editor_mode().
constexpr int kPlay = 0;
constexpr int kEdit = 1;
constexpr int kWalls = 0;
constexpr int kEnemyPaths = 1;

} // namespace

WalkEditor::WalkEditor(lumora::Control& root, WalkHostGame& game)
    : m_game(game),
      m_box(std::make_unique<lumora::EditBox>(root.widget(), kPath + "/path_point_rotations")),
      m_flag(root, kPath + "/path_circular")
{
    // The hint goes in before the callback is set, so it cannot be applied as turns.
    m_box->set_text(kHint);
    m_box->set_callback([this] { apply(); });
    m_flag.set_callback([this] { apply(); });
}

// Defined here because the header only declares EditBox, and unique_ptr needs the full type to
// delete it.
WalkEditor::~WalkEditor() = default;

void WalkEditor::step()
{
    if (m_game.mode() == kPlay) {
        m_box->SetVisible(false);
        m_flag.hide();
        return;
    }
    if (m_game.mode() != kEdit)
        return;
    if (m_game.editor_mode() == kWalls) {
        m_box->SetVisible(false);
        refresh();
    } else if (m_game.editor_mode() == kEnemyPaths) {
        m_box->SetVisible(true);
        m_flag.set_visible(true);
        const WalkHostGame::PointId selected = m_game.path_point_id();
        // Refreshing an unchanged selection at every step would overwrite text still being typed.
        if (selected == m_shown)
            return;
        m_shown = selected;
        refresh();
    }
}

// Setting a different state runs the button's callback, which applies it.
void WalkEditor::refresh()
{
    bool flag = false;
    if (m_game.editor_mode() == kWalls) {
        flag = m_game.opaque();
    } else if (m_game.editor_mode() == kEnemyPaths) {
        const bool alive = path_alive();
        // The text must be filled in before set_checked, which can run apply; otherwise the
        // previous point's turns would be written to the new one.
        m_box->set_text(alive ? ansi_to_wide(turns_text(m_game.point_rotations())) : std::wstring());
        flag = alive && m_game.path_circular();
    }
    m_flag.set_checked(flag);
}

void WalkEditor::apply()
{
    if (m_game.editor_mode() == kWalls) {
        m_game.set_opaque(m_flag.is_checked());
    } else if (m_game.editor_mode() == kEnemyPaths && path_alive()) {
        m_game.set_point_rotations(parse_turns(wide_to_ansi(m_box->text())));
        m_game.set_path_circular(m_flag.is_checked());
    }
}

bool WalkEditor::path_alive() const
{
    return m_game.path_point_id().path != nullptr;
}

std::string WalkEditor::turns_text(const std::vector<WalkHostGame::Turn>& turns)
{
    std::ostringstream text;
    // The classic locale keeps the decimal point whatever the global locale is, so 90 and 0.5 give
    // "(90; 0.5),". The stream writes six significant digits: 1234.567 comes out as 1234.57.
    text.imbue(std::locale::classic());
    for (const auto& [angle, time] : turns)
        text << "(" << angle << "; " << time << "),";
    return text.str();
}

std::vector<WalkHostGame::Turn> WalkEditor::parse_turns(const std::string& text)
{
    std::vector<WalkHostGame::Turn> turns;
    std::size_t open = text.find('(');
    while (open != std::string::npos) {
        const std::string_view rest = std::string_view(text).substr(open + 1);
        const std::size_t separator = rest.find(';');
        if (separator == std::string_view::npos)
            break;
        // In "(10)(20;3)" the first pair borrows the second's separator and gives (10, 3); the
        // search then goes on from the first ")" and adds (20, 3).
        turns.emplace_back(static_cast<float>(platform::atof_classic(rest)),
                           static_cast<float>(platform::atof_classic(rest.substr(separator + 1))));
        const std::size_t close = text.find(')', open);
        if (close == std::string::npos)
            break;
        open = text.find('(', close);
    }
    return turns;
}

} // namespace vantr::game::gui
