#pragma once

#include "framework/app/widgets/Widget.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vorn {

class EditListener;
class Font;

// The framework's single-line text field: a wide text with a cursor and a
// selection, typed characters and editing keys, copy, cut, paste and a
// one-step undo through the system clipboard, an optional password mask,
// limits by characters and by pixel width, horizontal scrolling that keeps
// the cursor visible, and a blinking cursor. The listener may veto keys,
// characters and whole edits, and is told when Enter is pressed.
//
// Until a font is set (or made on the first draw), characters count as
// having width unless they are control characters, and no pixel limit of
// the widget's own font applies.
class EditWidget : public Widget
{
public:
    enum ColorIndex : int
    {
        COLOR_BKG = 0,
        COLOR_OUTLINE = 1,
        COLOR_TEXT = 2,
        COLOR_HILITE = 3, // the cursor and the selection fill
        COLOR_HILITE_TEXT = 4,
    };

    static constexpr int KEY_BACKSPACE = 8;
    static constexpr int KEY_ENTER = 13;
    static constexpr int KEY_SHIFT = 16;
    static constexpr int KEY_CONTROL = 17;
    static constexpr int KEY_END = 35;
    static constexpr int KEY_HOME = 36;
    static constexpr int KEY_LEFT = 37;
    static constexpr int KEY_RIGHT = 39;
    static constexpr int KEY_DELETE = 46;
    static constexpr char16_t CHAR_COPY = 3;
    static constexpr char16_t CHAR_PASTE = 22;
    static constexpr char16_t CHAR_CUT = 24;
    static constexpr char16_t CHAR_UNDO = 26;

    int mId;
    std::wstring mText;
    std::wstring mDisplayText; // the password character once per character of the text
    std::unique_ptr<Font> mFont;
    std::vector<std::pair<std::unique_ptr<Font>, int>> mLimitFonts; // font and pixel limit
    EditListener* mListener;
    bool mCursorShown = false; // blink phase
    bool mDoubleClickPending = false;
    int mCursor = 0;
    int mAnchor = -1; // -1: no selection; otherwise the selection runs to the cursor
    int mBlinkCounter = 0;
    int mBlinkPeriod = 40;
    int mFirstVisible = 0;
    int mMaxChars = -1;  // -1: unlimited
    int mMaxPixels = -1; // 0 or below: unlimited
    char16_t mPasswordChar = 0;
    std::wstring mUndoText;
    int mUndoCursor = 0;
    int mUndoAnchor = 0;
    int mLastEditPos = 0; // merges consecutive typing or deleting into one undo step

    EditWidget(int id, EditListener* listener);
    ~EditWidget() override;

    using Widget::MouseDown;
    using Widget::MouseUp;
    using Widget::Resize;

    // A copy of the font; the limit font, when given, is the only limit font,
    // with the widget's pixel limit.
    virtual void SetEditFont(Font& font, Font* limitFont = nullptr);
    void AddLimitFont(Font& font, int pixelLimit);
    void ClearLimitFonts();
    // Selects the whole new text with the cursor at its end; shows it from
    // its first character, or scrolls to the cursor. No listener is asked.
    virtual void SetEditText(const std::wstring& text, bool showFromStart);
    const std::wstring& DisplayText();
    virtual bool IsWordChar(wchar_t c);
    // The editing engine: a key code with character 0, or key code 0 with a
    // typed character.
    virtual void HandleKey(int keyCode, char16_t character);
    virtual void SelectWordAtCursor();
    // The text position nearest to x (widget coordinates).
    virtual int CharIndexAt(int x);
    // Scrolls by `step` characters until the cursor is visible.
    virtual void ScrollToCursor(int step);

    void MarkDirty() override;
    void Update() override;
    void Draw(Graphics& g) override;
    void Resize(int x, int y, int width, int height) override;
    void GotFocus() override;
    void LostFocus() override;
    void KeyChar(char16_t character) override;
    void KeyDown(int keyCode) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(int x, int y, int button, int clickCount) override;
    void MouseUp(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;

private:
    static constexpr int kBigStep = 10;
    static constexpr int kSmallStep = 1;

    bool HasSelection() const;
    int SelectionStart() const;
    int SelectionEnd() const;
    void EraseSelection();
    void CopySelection();
    // False when the clipboard holds no text.
    bool Paste();
    // Whether a typed or pasted character may enter the text.
    bool HasWidth(wchar_t c);
    void TypeCharacter(wchar_t c, bool& modified, bool& dropSelection);
    void TrimToPixelLimits();
    int DisplayWidth(int from, int to);
    // The display text's width up to `index` minus its width up to the first
    // visible character.
    int OffsetOf(int index);
};

} // namespace Vorn
