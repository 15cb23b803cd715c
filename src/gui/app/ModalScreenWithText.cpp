/*
 * Shows a modal dialog with a title and a text, styled by two skin paths. The dialog's own path
 * names its type, words, text box and background; the type path supplies fonts, colours and the
 * title's height. The text setters call layout, and drawing uses the positions it left in the two
 * spots.
 */
#include "gui/app/ModalScreenWithText.h"

#include "framework/graphics/MemoryImage.h"
#include "vantr/Expect.h"
#include "lumora/gui/ScreenControl.h"
#include "lumora/gui/Skin.h"

namespace vantr::game::gui {

namespace {

constexpr int kCentred = 1;

// Without a skin the type is empty.
std::string dialog_type(const std::string& path)
{
    auto* skin = vantr::lumora::skin();
    return skin ? skin->raw_string(path, "type") : std::string();
}

} // namespace

// The type is looked up here as well as in the body, because the base class needs its path before
// m_type_path exists.
ModalScreenWithText::ModalScreenWithText(ScreenSystem* system, const std::string& skin_path)
    : BasicModalScreen(system, "menu/dialogs/" + dialog_type(skin_path)), m_path(skin_path)
{
    const std::string type = dialog_type(skin_path);
    if (!type.empty())
        m_type_path = "menu/dialogs/" + type;
    else
        expect_failed("!skin_path_base.empty()");
    auto& skin = *vantr::lumora::skin();
    m_title.set_font(skin.path_font(m_type_path + "/title/font"));
    m_text.set_font(skin.path_font(m_type_path + "/text/font"));
    m_title.set_color(skin.color(m_type_path + "/title"));
    m_text.set_color(skin.color(m_type_path + "/text"));
    set_text_keys(skin_path);

    std::string background;
    if (skin.string_if_exists(skin_path, "background", background)) {
        m_background = skin.image_by_path(background, true);
        if (m_background) {
            auto& root = static_cast<vantr::lumora::ScreenControl&>(control());
            // The root takes a bare pointer, so m_background holds the image for as long as it is
            // attached.
            root.set_background(m_background.get());
            root.set_dimensions({m_background->GetCelWidth(), m_background->GetCelHeight()});
        }
    }
}

ModalScreenWithText::~ModalScreenWithText()
{
    // The root control must not draw a background that is gone.
    if (m_background)
        static_cast<vantr::lumora::ScreenControl&>(control()).set_background(nullptr);
}

// Only the words come from this path. It is not stored, and layout goes on reading the text box
// from m_path.
void ModalScreenWithText::set_text_keys(const std::string& path)
{
    auto& skin = *vantr::lumora::skin();
    m_title.set_text(skin.text(path + "/@title"));
    m_text.set_text(skin.text(path + "/@text"));
    layout();
}

void ModalScreenWithText::set_text(const std::wstring& text)
{
    m_text.set_text(text);
    layout();
}

void ModalScreenWithText::layout()
{
    auto& skin = *vantr::lumora::skin();
    const math::Dimensions2<int> root = control().dimensions();
    const math::Dimensions2<int> title = m_title.size();
    m_title.set_dimensions(title);
    // Centres the title on the root: a 200 wide title in a 600 wide root starts at x 200.
    m_title.set_position({(root.width - title.width) / 2, skin.position(m_type_path + "/title").y});

    const std::string text_path = m_path + "/text";
    const math::Point2<int> position = skin.position(text_path);
    m_text.set_position(position);
    m_text.set_align_horizontal(kCentred);
    // A text naming a file's place holds words (the place) wider than its box.
    if (skin.value_exist(text_path, "break_words"))
        m_text.set_break_words(skin.bool_value(text_path, "break_words"));
    // Without its own dimensions the box runs to the root's right and bottom edges. In a 600 x 400
    // root, a text at (50, 120) gets 550 x 280.
    if (skin.value_exist(text_path, "dimensions"))
        m_text.set_dimensions(skin.dimensions(text_path));
    else
        m_text.set_dimensions({root.width - position.x, root.height - position.y});
}

void ModalScreenWithText::on_screen_control_draw(Vorn::Graphics* graphics)
{
    // The base draws first, so the words lie on top.
    BasicModalScreen::on_screen_control_draw(graphics);
    m_title.draw(graphics);
    m_text.draw(graphics);
}

} // namespace vantr::game::gui
