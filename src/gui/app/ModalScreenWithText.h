#pragma once

#include "gui/app/BasicModalScreen.h"
#include "lumora/gui/StringSpot.h"
#include "lumora/gui/TextSpot.h"

#include <memory>
#include <string>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::gui {

// The common notice and question dialog: a title and a text from the
// skin's texts (P + "/@title", P + "/@text"), fonts, colours and the title
// line of its dialog type ("menu/dialogs/" + the "type" at P), the text box
// of P + "/text" (words wider than the box split where its "break_words"
// is set), over the optional background file of P.
class ModalScreenWithText : public BasicModalScreen
{
public:
    ModalScreenWithText(ScreenSystem* system, const std::string& skin_path);
    ~ModalScreenWithText() override;

    // Title and text from the keys path + "/@title" and path + "/@text".
    void set_text_keys(const std::string& path);
    // Replaces the text only.
    void set_text(const std::wstring& text);
    void layout();

    void on_screen_control_draw(Vorn::Graphics* graphics) override;

    const std::string& path() const { return m_path; }
    const std::string& type_path() const { return m_type_path; }
    const vantr::lumora::StringSpot& title_spot() const { return m_title; }
    const vantr::lumora::TextSpot& text_spot() const { return m_text; }

private:
    std::shared_ptr<Vorn::MemoryImage> m_background;
    vantr::lumora::StringSpot m_title;
    vantr::lumora::TextSpot m_text;
    std::string m_path;
    std::string m_type_path;
};

} // namespace vantr::game::gui
