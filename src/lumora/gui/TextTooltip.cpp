/*
 * Builds a tooltip whose content is one static text. The constructor does most of the work: it
 * finds the wording and the font, limits the width, fits the label to its text and hands it to the
 * base class, which sizes the tooltip around it.
 */
#include "lumora/gui/TextTooltip.h"

#include "lumora/gui/SelectPressEvent.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/StaticText.h"

#include "framework/app/VornAppBase.h"
#include "framework/resources/SysFont.h"

#include "vantr/TextConversion.h"

#include <exception>

namespace vantr::lumora {

struct TextTooltip::State
{
    std::shared_ptr<StaticText> label;
    // Empty unless the skin's font failed. The label gets a plain pointer, so the font has to be
    // kept here.
    std::unique_ptr<Vorn::SysFont> fallback_font;
};

TextTooltip::TextTooltip(const std::string& path, const std::wstring& text)
    : Tooltip(path), m_state(std::make_unique<State>())
{
    State& s = *m_state;
    Skin& main = *skin();
    s.label = std::make_shared<StaticText>();
    s.label->set_position({padding_left(), padding_top()});
    // An empty text is looked up under the path; other text is tried as a skin key first and shown
    // literally when no such key exists.
    if (text.empty())
        s.label->set_text(main.text(path + "/text"));
    else if (const std::string key = wide_to_ansi(text); main.text_exist(key))
        s.label->set_text(main.text(key));
    else
        s.label->set_text(text);
    Vorn::Font* font = nullptr;
    try
    {
        font = main.font(path + "/font");
    }
    catch (const std::exception&)
    {
        // Any failure of the skin's font gives the system's plain face.
        s.fallback_font = std::make_unique<Vorn::SysFont>("SansSerif", 14, false, false, false);
        font = s.fallback_font.get();
    }
    s.label->set_font(font);
    s.label->set_color(main.color(path + "/text"));
    const int window_width = Vorn::gVornAppBase ? Vorn::gVornAppBase->mWidth : 0;
    s.label->set_dimensions({window_width / 3, 0});
    s.label->fit_to_text();
    // This comes last because the base class takes the tooltip's size from the content's
    // dimensions at this moment.
    set_content(s.label);
}

TextTooltip::~TextTooltip() = default;

ActivationResult TextTooltip::activate(const events::Event& event)
{
    return ActivationResult(dynamic_cast<const SelectPressEvent*>(&event) != nullptr);
}

HandlingResult TextTooltip::handle(const events::Event&)
{
    return HandlingResult(false);
}

const std::wstring& TextTooltip::text() const
{
    return m_state->label->text();
}

} // namespace vantr::lumora
