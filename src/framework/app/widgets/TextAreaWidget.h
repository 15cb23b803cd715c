#pragma once

#include "framework/app/widgets/Widget.h"

#include <cstddef>
#include <memory>
#include <string>

namespace Vorn {

class Font;

// Lines of text in a box, word-wrapped to its width and scrolled by the
// mouse wheel and the up and down keys. An editable one takes typed text at
// its end (Enter starts a new line, Backspace takes the last character
// back) up to its length limit, and shows its end.
class TextAreaWidget : public Widget
{
public:
    static constexpr int kMargin = 3;
    static constexpr int kScrollStep = 16; // pixels per wheel notch or key

    std::wstring mText;
    std::unique_ptr<Font> mFont; // none: the text is not drawn
    bool mEditable;
    bool mBorder;
    std::size_t mMaxLength = 8191;
    int mScrollY = 0;       // pixels of text above the box
    int mContentHeight = 0; // as the last draw measured it

    TextAreaWidget(bool editable, bool border);
    ~TextAreaWidget() override;

    // Keeps a copy of the font.
    void SetFont(Font& font);
    // The most the text can be scrolled.
    int MaxScroll() const;

    void Draw(Graphics& g) override;
    void KeyChar(char16_t character) override;
    void KeyDown(int keyCode) override;
    void MouseWheel(int delta) override;

private:
    void ScrollTo(int y);
};

} // namespace Vorn
