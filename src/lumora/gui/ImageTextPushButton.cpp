/*
 * Builds a button from skin data and draws the image of its current look with a centred text on
 * top. The constructor fills four looks, the event handlers choose the current one through
 * use_look, and draw reads it, replacing it by the disabled look while the button is off. An
 * auto-sized button keeps a centre point rather than a corner, so a look or text of another size
 * grows evenly to both sides.
 */
#include "lumora/gui/ImageTextPushButton.h"

#include "lumora/gui/Control_Impl_.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include "vantr/LogChannel.h"

#include <array>

namespace vantr::lumora {

namespace {

constexpr std::array<const char*, 4> kLookNames = {"normal", "active", "selected", "disabled"};

struct Look
{
    Vorn::Image* image = nullptr; // resources, never owned
    Vorn::Font* font = nullptr;
    Vorn::Color color{255, 255, 255, 255};
};

} // namespace

struct ImageTextPushButton::State
{
    std::array<Look, 4> looks;
    int current = kNormal;
    std::wstring text;
    bool auto_size = false;
    math::Point2<int> centre;
};

ImageTextPushButton::ImageTextPushButton(Control& parent, const std::string& name)
    : BasicButton(parent, name), m_state(std::make_unique<State>())
{
    Skin& main = *skin();
    std::string type;
    // With a type of "round" the looks come from "menu/buttons/round"; without one they come from
    // the button's own path.
    const std::string base = main.string_if_exists(name, "type", type) ? "menu/buttons/" + type : name;
    set_dimensions(main.dimensions(base));
    std::string sound;
    if (main.string_if_exists(base, "sound_path", sound))
        set_sound_path(sound);
    Vorn::Font* common_font = main.find_font(base + "/font");
    for (std::size_t k = 0; k < kLookNames.size(); ++k)
    {
        Look& look = m_state->looks[k];
        const std::string path = base + "/" + kLookNames[k];
        look.image = main.find_image(path);
        look.color = main.color(path);
        Vorn::Font* own_font = main.find_font(path + "/font");
        // A look's own font wins over the shared one; with neither, the gap is logged and the look
        // keeps a null font that drawing has to check.
        look.font = own_font ? own_font : common_font;
        if (!look.font)
            log_text(LogChannel::unnamed_error(), std::string("No ") + kLookNames[k] + ".font for " + name)
                << std::endl;
    }
    // Read from name and not from base, so buttons sharing a type can still carry different texts.
    std::string text_path;
    if (main.string_if_exists(name, "text_path", text_path) && !text_path.empty())
        m_state->text = main.text("menu/buttons/" + text_path);
    // A size of 0 by 0 from the skin is what turns auto-sizing on; the choice is made once, here.
    m_state->auto_size = dimensions() == math::Dimensions2<int>{0, 0};
    if (m_state->auto_size)
    {
        const math::Dimensions2<int> size = natural_size();
        m_state->centre = position() + math::Point2<int>{size.width / 2, size.height / 2};
        set_dimensions(size);
    }
}

ImageTextPushButton::~ImageTextPushButton() = default;

bool ImageTextPushButton::is_visually_editable()
{
    return !widget().multi_instances;
}

math::Dimensions2<int> ImageTextPushButton::natural_size() const
{
    // Measures the current look, even for a disabled button; an image decides the size before the
    // text does.
    const Look& look = m_state->looks[m_state->current];
    if (look.image)
        return {look.image->GetWidth(), look.image->GetHeight()};
    if (!m_state->text.empty() && look.font)
        return {look.font->StringWidth(m_state->text), look.font->Height()};
    return {0, 0};
}

void ImageTextPushButton::draw(Vorn::Graphics* g)
{
    State& s = *m_state;
    if (s.auto_size)
    {
        set_dimensions(natural_size());
        const math::Dimensions2<int> size = dimensions();
        // Halves are cut the same way here and in on_position_changing, so a centre survives odd
        // sizes: 100 - 31 / 2 is 85, and 85 + 15 is 100 again.
        set_position(s.centre - math::Point2<int>{size.width / 2, size.height / 2});
    }
    if (!g)
        return;
    const math::Dimensions2<int> size = dimensions();
    const Look& look = is_enabled() ? s.looks[s.current] : s.looks[kDisabled];
    if (look.image)
        g->DrawImageStretched(*look.image, 0, 0, size.width, size.height);
    if (s.text.empty())
        return;
    // Text needs a font to be measured and drawn.
    if (!s.looks[s.current].font)
    {
        log_text(LogChannel::unnamed_error(), "!m->current->font, base = " + name()) << std::endl;
        return;
    }
    Vorn::Font& measure = *s.looks[s.current].font;
    const int x = (size.width - measure.StringWidth(s.text)) / 2;
    // Adding the ascent turns the text's top into its baseline: with height 40, font height 20 and
    // ascent 15, y is 10 + 15 = 25.
    const int y = (size.height - measure.Height()) / 2 + measure.Ascent();
    if (look.font)
        look.font->DrawString(*g, x, y, s.text, look.color, g->mClipRect);
}

void ImageTextPushButton::on_position_changing(math::Point2<int>& position)
{
    BasicButton::on_position_changing(position);
    // A move from outside has to shift the centre too, or the next draw would put the button back.
    if (m_state->auto_size)
    {
        const math::Dimensions2<int> size = natural_size();
        m_state->centre = position + math::Point2<int>{size.width / 2, size.height / 2};
    }
}

void ImageTextPushButton::use_look(int look)
{
    m_state->current = look;
    invalidate();
}

void ImageTextPushButton::on_selected()
{
    BasicButton::on_selected();
    use_look(kSelected);
}

void ImageTextPushButton::on_deselected()
{
    BasicButton::on_deselected();
    use_look(is_active() ? kActive : kNormal);
}

void ImageTextPushButton::on_activated()
{
    BasicButton::on_activated();
    use_look(is_selected() ? kSelected : kActive);
}

void ImageTextPushButton::on_deactivated()
{
    BasicButton::on_deactivated();
    use_look(kNormal);
}

void ImageTextPushButton::set_text(const std::wstring& text)
{
    m_state->text = text;
}

const std::wstring& ImageTextPushButton::text() const
{
    return m_state->text;
}

Vorn::Image* ImageTextPushButton::image(int look) const
{
    return look >= 0 && look < 4 ? m_state->looks[static_cast<std::size_t>(look)].image : nullptr;
}

void ImageTextPushButton::set_image(Vorn::Image* image, int look)
{
    if (look >= 0 && look < 4)
        m_state->looks[static_cast<std::size_t>(look)].image = image;
}

} // namespace vantr::lumora
