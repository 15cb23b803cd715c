/*
 * Joins a text and a push button into one tooltip and keeps the two arranged. The parts live in
 * Impl, and the stacking itself is left to TooltipText. Setting the text or the width limit lays
 * the tooltip out again at once.
 */
#include "gui/render/Tooltip_Text_Button.h"

#include "gui/render/TooltipText.h"
#include "lumora/gui/ImageTextPushButton.h"

namespace vantr::game::lib {

struct Tooltip_Text_Button::Impl
{
    TooltipText text;
    lumora::ImageTextPushButton button;
    int max_width = 0;
    std::function<void()> callback;

    Impl(Tooltip_Text_Button& owner, const std::string& path) : text(path), button(owner, path + "/button") {}
};

// The Tooltip base is built before Impl, so the button can be given its owner and layout() can ask
// for the paddings.
Tooltip_Text_Button::Tooltip_Text_Button(const std::string& path)
    : Tooltip(path), m(std::make_unique<Impl>(*this, path))
{
    // The stored callback is looked up at each press, so it can be set or replaced later; while it
    // is empty a press does nothing.
    m->button.set_callback([this] {
        if (m->callback)
            m->callback();
    });
    layout();
}

Tooltip_Text_Button::~Tooltip_Text_Button() = default;

void Tooltip_Text_Button::set_text(const std::wstring& text)
{
    m->text.control()->set_text(text);
    layout();
}

void Tooltip_Text_Button::set_callback(std::function<void()> callback)
{
    m->callback = std::move(callback);
}

void Tooltip_Text_Button::set_max_width(int width)
{
    m->max_width = width;
    layout();
}

void Tooltip_Text_Button::layout()
{
    m->text.lay_out(*this, m->button, m->max_width);
}

const std::wstring& Tooltip_Text_Button::text() const
{
    return m->text.control()->text();
}

lumora::Control& Tooltip_Text_Button::text_control() const
{
    // Text changed through this control bypasses set_text, so layout() has to be called
    // afterwards.
    return *m->text.control();
}

lumora::Control& Tooltip_Text_Button::button() const
{
    return m->button;
}

} // namespace vantr::game::lib
