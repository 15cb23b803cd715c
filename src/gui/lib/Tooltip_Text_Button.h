#pragma once

#include "vantr/lumora/gui/Tooltip.h"

#include <functional>
#include <memory>
#include <string>

namespace vantr::lumora {
class ImageTextPushButton;
class StaticText;
}

namespace vantr::game::lib {

// A tooltip that says something and waits for its button: the text at the
// top, wrapped to a maximum width, the button centred below. Its frame,
// font and colour come from the skins under its path, the button from
// path + "/button".
class Tooltip_Text_Button : public lumora::Tooltip
{
public:
    explicit Tooltip_Text_Button(const std::string& path);
    ~Tooltip_Text_Button() override;

    // Each lays the tooltip out again.
    void set_text(const std::wstring& text);
    void set_max_width(int width);
    void set_callback(std::function<void()> callback);
    // The text and the button placed again, and the frame around them.
    void arrange();

    const std::wstring& text() const;
    lumora::ImageTextPushButton& button() const { return *m_button; }

private:
    std::shared_ptr<lumora::Control> m_body;
    std::shared_ptr<lumora::StaticText> m_text;
    std::unique_ptr<lumora::ImageTextPushButton> m_button;
    int m_max_width;
};

} // namespace vantr::game::lib
