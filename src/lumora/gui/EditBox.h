#pragma once

#include "framework/app/widgets/EditWidget.h"

#include <functional>
#include <string>

namespace Vorn {
class Image;
}

namespace vantr::lumora {

// One line of text input: the framework's edit widget dressed from the skin
// (rectangle, font, background image or colours) that reports a changed
// text once per update through a plain callback.
class EditBox : public Vorn::EditWidget
{
public:
    // Joins `parent` (usually a control's widget) until destroyed.
    EditBox(Vorn::WidgetContainer& parent, const std::string& skin_path);
    ~EditBox() override;

    // Called at the first update that sees a new text, however it changed.
    void set_callback(std::function<void()> on_change);
    const std::wstring& text() const;
    // Shown from its first character; reported at the next update.
    void set_text(const std::wstring& text);
    // Characters past this pixel width are dropped from the end.
    void set_max_width(int pixels);
    void set_focus();

    // The edit box takes every key, character and text the framework
    // offers; a derived box may refuse some.
    virtual bool allow_key(int key_code);
    virtual bool allow_char(char16_t character);
    virtual bool allow_text(const std::wstring& text);

    void Update() override;
    void Draw(Vorn::Graphics& g) override;

private:
    void apply_skin();

    std::string m_path;
    Vorn::Image* m_background = nullptr; // a skin resource
    std::function<void()> m_on_change;
    std::wstring m_last_text;
    Vorn::WidgetContainer& m_parent;
};

} // namespace vantr::lumora
