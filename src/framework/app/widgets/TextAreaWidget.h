#pragma once

#include "framework/app/widgets/ScrollListener.h"
#include "framework/app/widgets/Widget.h"

#include <cstddef>
#include <memory>
#include <string>

namespace Vorn {

class Font;
class ScrollbarWidget;

// Lines of text in a box, word-wrapped to its width and scrolled a whole line
// at a time, as the system's multi-line edit is: by the mouse wheel, the up
// and down keys, Page Up and Page Down, Ctrl+Home and Ctrl+End, and by its
// vertical scroll bar when it has one. An editable one takes typed text at
// its end (Enter starts a new line, Backspace takes the last character back)
// up to its length limit, and shows its end as it is typed.
class TextAreaWidget : public Widget, public ScrollListener
{
public:
    static constexpr int kMargin = 3;
    static constexpr int kScrollbarWidth = 16;
    static constexpr int kWheelLines = 3; // per wheel notch

    std::wstring mText;
    std::unique_ptr<Font> mFont; // none: the text is not drawn
    bool mEditable;
    bool mBorder;
    std::size_t mMaxLength = 8191;
    int mTopLine = 0; // the first line shown
    // At the right edge inside the border, a child of the box; null without one.
    std::unique_ptr<ScrollbarWidget> mScrollbar;

    TextAreaWidget(bool editable, bool border, bool scrollbar = false);
    ~TextAreaWidget() override;

    // Keeps a copy of the font.
    void SetFont(Font& font);
    // The lines of the text as wrapped to the box, and how many show at once
    // (at least one); none without a font.
    int LineCount() const;
    int PageLines() const;
    // The top line that shows the last line at the bottom.
    int LastTopLine() const;
    void ScrollTo(int topLine);

    void Resize(int x, int y, int width, int height) override;
    using Widget::Resize;
    void Draw(Graphics& g) override;
    void KeyChar(char16_t character) override;
    void KeyDown(int keyCode) override;
    void MouseWheel(int delta) override;
    void ScrollMoved(int id, double position) override;

private:
    int TextWidth() const;
    // Tells the scroll bar the lines and the page as they are now.
    void UpdateScrollbar();
};

} // namespace Vorn
