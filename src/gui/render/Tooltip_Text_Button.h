#pragma once

#include "lumora/gui/Tooltip.h"

#include <functional>
#include <memory>
#include <string>

namespace vantr::game::lib {

// A tooltip with a text and a button below it: what a person says with a
// button to answer, or a lesson's text with its OK. Frame and paddings come
// from the tooltip's path S, the text, font and colour from S + "/text" and
// S + "/font", the button from S + "/button".
class Tooltip_Text_Button : public lumora::Tooltip
{
public:
    explicit Tooltip_Text_Button(const std::string& path);
    ~Tooltip_Text_Button() override;

    void set_text(const std::wstring& text);
    // Told when the button is pressed.
    void set_callback(std::function<void()> callback);
    // 0: a third of the window's width.
    void set_max_width(int width);
    void layout();

    const std::wstring& text() const;
    lumora::Control& text_control() const;
    lumora::Control& button() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace vantr::game::lib
