/*
 * Stacks a text and a button in one body control and hands that body to the base tooltip as its
 * content. Changes to the text or the maximum width go through arrange, which measures the text
 * first because the button's place and the body's size both follow from it.
 */
#include "gui/lib/Tooltip_Text_Button.h"

#include "vantr/lumora/gui/ImageTextPushButton.h"
#include "vantr/lumora/gui/Skin.h"
#include "vantr/lumora/gui/StaticText.h"

#include "framework/app/VornAppBase.h"

#include <algorithm>

namespace vantr::game::lib {

namespace {

// Between the text and the button.
constexpr int kGap = 8;

} // namespace

// The width limit is a third of the application's width, or 340 when no application object exists.
Tooltip_Text_Button::Tooltip_Text_Button(const std::string& path)
    : Tooltip(path), m_body(std::make_shared<lumora::Control>()), m_text(std::make_shared<lumora::StaticText>()),
      m_max_width(Vorn::gVornAppBase ? Vorn::gVornAppBase->mWidth / 3 : 340)
{
    m_body->add_control(*m_text);
    m_button = std::make_unique<lumora::ImageTextPushButton>(*m_body, path + "/button");
    if (lumora::Skin* main = lumora::skin()) {
        m_text->set_font(main->path_font(path + "/text"));
        m_text->set_color(main->color(path + "/text"));
    }
    // This comes after the font is set, as the measured text size depends on it.
    arrange();
}

Tooltip_Text_Button::~Tooltip_Text_Button() = default;

void Tooltip_Text_Button::set_text(const std::wstring& text)
{
    m_text->set_text(text);
    arrange();
}

void Tooltip_Text_Button::set_max_width(int width)
{
    m_max_width = width;
    arrange();
}

void Tooltip_Text_Button::set_callback(std::function<void()> callback)
{
    m_button->set_callback(std::move(callback));
}

const std::wstring& Tooltip_Text_Button::text() const
{
    return m_text->text();
}

void Tooltip_Text_Button::arrange()
{
    m_text->set_position({0, 0});
    m_text->set_dimensions({m_max_width, 0});
    m_text->fit_to_text();
    const math::Dimensions2<int> text = m_text->dimensions();
    const math::Dimensions2<int> button = m_button->dimensions();
    const int width = std::max(text.width, button.width);
    // A 200 x 40 text over a 100 x 30 button puts the button at (50, 48) in a body of 200 x 78.
    m_button->set_position({(width - button.width) / 2, text.height + kGap});
    m_body->set_dimensions({width, text.height + kGap + button.height});
    set_content(m_body);
}

} // namespace vantr::game::lib
