/*
 * Runs a one-line text field whose keys, mouse and drawing share mText, mCursor, mAnchor and
 * mFirstVisible. KeyDown and KeyChar both feed HandleKey, which edits the text, applies the length
 * limits, clamps the positions, scrolls, and then lets the listener accept or undo the result.
 * Positions are indices into mText, while measuring, hit testing and drawing use DisplayText; the
 * two have the same length, so a password mask needs no index conversion.
 */
#include "framework/app/widgets/EditWidget.h"

#include "framework/app/widgets/EditListener.h"
#include "framework/app/widgets/StdWidgetServices.h"
#include "framework/app/util/StringUtils.h"
#include "framework/app/widgets/WidgetAppHooks.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "platform/window/Clipboard.h"

#include <algorithm>
#include <cstdlib>

namespace Vorn {

namespace {

const int kEditColors[][3] = {
    {255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255},
};

// The text starts this far inside the widget.
constexpr int kInset = 4;
constexpr int kCursorWidth = 2;

} // namespace

EditWidget::EditWidget(int id, EditListener* listener) : mId(id), mListener(listener)
{
    SetColors(kEditColors, 5);
}

EditWidget::~EditWidget() = default;

void EditWidget::SetEditFont(Font& font, Font* limitFont)
{
    mFont = font.Clone();
    // Old limit fonts go even when no new one is given; the -1 below makes a new one fall back on
    // mMaxPixels.
    mLimitFonts.clear();
    if (limitFont != nullptr)
        AddLimitFont(*limitFont, -1);
}

void EditWidget::AddLimitFont(Font& font, int pixelLimit)
{
    mLimitFonts.emplace_back(font.Clone(), pixelLimit);
}

void EditWidget::ClearLimitFonts()
{
    mLimitFonts.clear();
}

void EditWidget::SetEditText(const std::wstring& text, bool showFromStart)
{
    mText = text;
    mCursor = static_cast<int>(mText.size());
    // Anchor 0 with the cursor at the end selects everything, so the next typed character replaces
    // it. For empty text both are 0, which counts as no selection.
    mAnchor = 0;
    if (showFromStart)
        mFirstVisible = 0;
    else
        ScrollToCursor(kBigStep);
    MarkDirty();
}

const std::wstring& EditWidget::DisplayText()
{
    if (mPasswordChar == 0)
        return mText;
    // The mask repeats one character, so it is rebuilt only when the length differs.
    if (mDisplayText.size() != mText.size())
        mDisplayText.assign(mText.size(), static_cast<wchar_t>(mPasswordChar));
    return mDisplayText;
}

bool EditWidget::IsWordChar(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_' ||
           (c >= 0x0410 && c <= 0x044F);
}

bool EditWidget::HasSelection() const
{
    return mAnchor != -1 && mAnchor != mCursor;
}

int EditWidget::SelectionStart() const
{
    return std::min(mAnchor, mCursor);
}

int EditWidget::SelectionEnd() const
{
    return std::max(mAnchor, mCursor);
}

// Needs a selection: with mAnchor at -1 the start would be -1 too. The start is read first because
// the cursor has to land there after the erase.
void EditWidget::EraseSelection()
{
    const int start = SelectionStart();
    mText.erase(start, SelectionEnd() - start);
    mCursor = start;
    mAnchor = -1;
}

void EditWidget::CopySelection()
{
    const int start = SelectionStart();
    // From the display text: a masked field gives away only its mask.
    const std::wstring copied = DisplayText().substr(start, SelectionEnd() - start);
    platform::set_clipboard_text(NarrowString(copied));
}

bool EditWidget::HasWidth(wchar_t c)
{
    if (mFont == nullptr)
        return c >= 32;
    return mFont->StringWidth(std::wstring(1, c)) >= 1;
}

bool EditWidget::Paste()
{
    const std::wstring clipboard = WidenString(platform::clipboard_text());
    if (clipboard.empty())
        return false;
    // Only the first line goes in: "ab\ncd" pastes "ab". Without a line break find_first_of
    // returns npos and the whole text is taken.
    const std::wstring firstLine = clipboard.substr(0, clipboard.find_first_of(L"\r\n"));
    std::wstring accepted;
    for (wchar_t c : firstLine)
        if (HasWidth(c) && (mListener == nullptr || mListener->AcceptChar(mId, static_cast<char16_t>(c))))
            accepted += c;
    if (mAnchor == -1)
        mText.insert(mCursor, accepted);
    else
    {
        // With Shift held, HandleKey may have set the anchor to the cursor; the replaced range is
        // then empty and this is a plain insertion.
        const int start = SelectionStart();
        mText.replace(start, SelectionEnd() - start, accepted);
        mCursor = start;
        mAnchor = -1;
    }
    mCursor += static_cast<int>(accepted.size());
    return true;
}

void EditWidget::TypeCharacter(wchar_t c, bool& modified, bool& dropSelection)
{
    // A key that carries no character inserts nothing.
    const bool accepted =
        c != 0 && HasWidth(c) && (mListener == nullptr || mListener->AcceptChar(mId, static_cast<char16_t>(c)));
    if (!accepted)
    {
        // Refused input, including a key without a character, must not cost the user the
        // selection.
        dropSelection = false;
        return;
    }
    if (!HasSelection())
    {
        mText.insert(mCursor, 1, c);
        // Typing straight on from the last insertion joins its undo step. With mLastEditPos 0 and
        // the cursor at 5, the first character sets modified and mLastEditPos becomes 5; the next
        // one, at 6, equals 5 + 1 and takes no new snapshot.
        if (mCursor != mLastEditPos + 1)
            modified = true;
        mLastEditPos = mCursor;
        // With Shift held, HandleKey has put the anchor here; left in place, it would select the
        // character just typed.
        mAnchor = -1;
    }
    else
    {
        const int start = SelectionStart();
        mText.replace(start, SelectionEnd() - start, 1, c);
        mCursor = start;
        mAnchor = -1;
        modified = true;
    }
    ++mCursor;
    ScrollToCursor(kSmallStep);
}

// The branches change the text and positions and set two flags: modified asks for an undo
// snapshot, and dropSelection clears the anchor at the end. A branch may leave the cursor just
// outside the text, such as -1 after Left at 0, because the common tail clamps it before it is
// used again.
void EditWidget::HandleKey(int keyCode, char16_t character)
{
    if (keyCode == KEY_SHIFT || keyCode == KEY_CONTROL)
        return;
    // The fields are public: keep the positions inside the text before
    // indexing it.
    mCursor = std::clamp(mCursor, 0, static_cast<int>(mText.size()));
    mAnchor = std::min(mAnchor, static_cast<int>(mText.size()));
    const bool shift = mWidgetManager != nullptr && mWidgetManager->IsKeyDown(KEY_SHIFT);
    const bool control = mWidgetManager != nullptr && mWidgetManager->IsKeyDown(KEY_CONTROL);
    bool modified = false;
    bool dropSelection = !shift;
    if (shift && mAnchor == -1)
        mAnchor = mCursor;

    // Taken before the edit, to serve both a refusal by the listener and the undo snapshot.
    const std::wstring oldText = mText;
    const int oldCursor = mCursor;
    const int oldAnchor = mAnchor;
    const int length = static_cast<int>(mText.size());

    if (character == CHAR_COPY)
    {
        if (HasSelection())
            CopySelection();
        dropSelection = false;
    }
    else if (character == CHAR_CUT)
    {
        if (HasSelection())
        {
            CopySelection();
            EraseSelection();
            modified = true;
        }
    }
    else if (character == CHAR_PASTE)
    {
        if (Paste())
            modified = true;
    }
    else if (character == CHAR_UNDO)
    {
        // Swapping, rather than copying, lets a second undo bring the edit back. modified stays
        // false so that the tail does not overwrite the state just swapped out.
        mLastEditPos = -1;
        std::swap(mText, mUndoText);
        std::swap(mCursor, mUndoCursor);
        std::swap(mAnchor, mUndoAnchor);
        dropSelection = false;
    }
    else if (keyCode == KEY_LEFT)
    {
        if (control)
        {
            // Skips separators, then the word before them: in "ab cd" the cursor goes from 5 to 3,
            // and next to 0.
            while (mCursor > 0 && !IsWordChar(mText[mCursor - 1]))
                --mCursor;
            while (mCursor > 0 && IsWordChar(mText[mCursor - 1]))
                --mCursor;
        }
        else if (!shift && mAnchor != -1)
            mCursor = std::min(mCursor, mAnchor);
        else
            --mCursor;
    }
    else if (keyCode == KEY_RIGHT)
    {
        if (control)
        {
            // Both loops look one character ahead, and the step after them completes the move: in
            // "ab cd" from 0, with no selection, they stop at 2 and the cursor ends at 3, the
            // start of "cd".
            while (mCursor < length - 1 && IsWordChar(mText[mCursor + 1]))
                ++mCursor;
            while (mCursor < length - 1 && !IsWordChar(mText[mCursor + 1]))
                ++mCursor;
        }
        if (shift || mAnchor == -1)
            ++mCursor;
        else
            mCursor = std::max(mCursor, mAnchor);
    }
    else if (keyCode == KEY_BACKSPACE)
    {
        if (!mText.empty())
        {
            if (HasSelection())
            {
                EraseSelection();
                modified = true;
            }
            else
            {
                if (mCursor > 0)
                    mText.erase(mCursor - 1, 1);
                --mCursor;
                mAnchor = -1;
                if (mCursor != mLastEditPos)
                    modified = true;
                // Holds the position where the next Backspace will leave the cursor, so that a run
                // of them is one undo step: from 5 the cursor goes to 4 and this to 3, which the
                // next one matches.
                mLastEditPos = mCursor - 1;
            }
        }
    }
    else if (keyCode == KEY_DELETE)
    {
        if (!mText.empty())
        {
            if (HasSelection())
            {
                EraseSelection();
                modified = true;
            }
            else
            {
                if (mCursor < length)
                    mText.erase(mCursor, 1);
                if (mCursor != mLastEditPos)
                    modified = true;
                mLastEditPos = mCursor;
            }
        }
    }
    else if (keyCode == KEY_HOME)
        mCursor = 0;
    else if (keyCode == KEY_END)
        mCursor = length;
    else if (keyCode == KEY_ENTER)
    {
        if (mListener != nullptr)
            mListener->TextEntered(mId, mText);
    }
    else
        TypeCharacter(static_cast<wchar_t>(character), modified, dropSelection);

    // Both limits cut from the end, wherever the insertion was: with mMaxChars 3, typing x after
    // the a of "abc" gives "axbc", then "axb". The cursor is clamped only afterwards, since the
    // cut can leave it past the end.
    if (mMaxChars >= 0 && static_cast<int>(mText.size()) > mMaxChars)
        mText.resize(mMaxChars);
    TrimToPixelLimits();
    const int newLength = static_cast<int>(mText.size());
    mCursor = std::clamp(mCursor, 0, newLength);
    if (mAnchor > newLength)
        mAnchor = newLength;
    if (mCursor != oldCursor)
    {
        mBlinkCounter = 0;
        mCursorShown = true;
    }
    ScrollToCursor(kBigStep);
    if (dropSelection || mAnchor == mCursor)
        mAnchor = -1;
    // Asked after each handled key, even one that only moved the cursor, and with the text already
    // cut to its limits. A refusal restores text, cursor and anchor and takes no undo snapshot.
    if (mListener != nullptr && !mListener->AcceptText(mId, mText))
    {
        mText = oldText;
        mCursor = oldCursor;
        mAnchor = oldAnchor;
    }
    else if (modified)
    {
        mUndoText = oldText;
        mUndoCursor = oldCursor;
        mUndoAnchor = oldAnchor;
    }
    MarkDirty();
}

// Measures mText itself, not the mask. Once there are limit fonts, the widget's own font no longer
// limits the text; it must fit in each limit font that has a limit, where a positive limit of its
// own takes precedence over mMaxPixels.
void EditWidget::TrimToPixelLimits()
{
    if (mMaxPixels <= 0 && mLimitFonts.empty())
        return;
    if (mLimitFonts.empty())
    {
        if (mFont == nullptr)
            return;
        while (!mText.empty() && mFont->StringWidth(mText) > mMaxPixels)
            mText.pop_back();
        return;
    }
    for (auto& [font, ownLimit] : mLimitFonts)
    {
        const int limit = ownLimit > 0 ? ownLimit : mMaxPixels;
        if (limit <= 0)
            continue;
        while (!mText.empty() && font->StringWidth(mText) > limit)
            mText.pop_back();
    }
}

int EditWidget::DisplayWidth(int from, int to)
{
    const std::wstring& display = DisplayText();
    const int length = static_cast<int>(display.size());
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    if (mFont == nullptr)
        return 0;
    return mFont->StringWidth(display.substr(from, to - from));
}

int EditWidget::OffsetOf(int index)
{
    return DisplayWidth(0, index) - DisplayWidth(0, mFirstVisible);
}

void EditWidget::ScrollToCursor(int step)
{
    while (mCursor < mFirstVisible)
    {
        mFirstVisible = std::max(0, mFirstVisible - step);
        MarkDirty();
    }
    if (mFont == nullptr)
        return;
    const int lastChar = static_cast<int>(DisplayText().size()) - 1;
    // Scrolls right until the cursor lies between the insets: a width of 108 leaves 100 pixels.
    // Stopping at the last character ends the loop when further scrolling is impossible, and a
    // widget no wider than its insets is not scrolled this way.
    while (mWidth > 2 * kInset && OffsetOf(mCursor) >= mWidth - 2 * kInset)
    {
        const int advanced = std::min(mFirstVisible + step, lastChar);
        if (advanced <= mFirstVisible)
            break;
        mFirstVisible = advanced;
        MarkDirty();
    }
}

int EditWidget::CharIndexAt(int x)
{
    int index = 0;
    const int length = static_cast<int>(DisplayText().size());
    // The last character whose middle lies left of x wins. With nothing scrolled and characters 10
    // pixels wide, the thresholds are 10, 20 and 30, so x = 20 passes two of them and gives index
    // 2.
    for (int i = mFirstVisible; i < length; ++i)
    {
        const int before = DisplayWidth(mFirstVisible, i);
        const int through = DisplayWidth(mFirstVisible, i + 1);
        // Past the character's middle, with the text 4 pixels in and one
        // pixel of slack.
        if (x >= (before + through) / 2 + 5)
            index = i + 1;
    }
    return index;
}

// Grows the selection both ways from the character at the cursor: in "ab cd" at 1, the anchor goes
// back to 0, the loop stops before the space and the last step puts the cursor at 2. At the end of
// the text nothing is selected. Reading the display text means that a masked field does not follow
// the word boundaries of the real text.
void EditWidget::SelectWordAtCursor()
{
    const std::wstring& display = DisplayText();
    const int length = static_cast<int>(display.size());
    if (mCursor >= length)
        return;
    mAnchor = mCursor;
    while (mAnchor > 0 && IsWordChar(display[mAnchor - 1]))
        --mAnchor;
    while (mCursor < length - 1 && IsWordChar(display[mCursor + 1]))
        ++mCursor;
    if (mCursor < length)
        ++mCursor;
}

void EditWidget::MarkDirty()
{
    // A see-through background needs what lies behind redrawn too.
    if (GetColor(COLOR_BKG).mAlpha == 255)
        Widget::MarkDirty();
    else
        MarkDirtyDeep();
}

void EditWidget::Update()
{
    Widget::Update();
    if (!mHasFocus)
        return;
    // With a period of 40, the phase flips on the 41st update.
    if (++mBlinkCounter > mBlinkPeriod)
    {
        MarkDirty();
        mBlinkCounter = 0;
        mCursorShown = !mCursorShown;
    }
}

void EditWidget::Resize(int x, int y, int width, int height)
{
    Widget::Resize(x, y, width, height);
    ScrollToCursor(kSmallStep);
}

void EditWidget::GotFocus()
{
    Widget::GotFocus();
    mCursorShown = true;
    mBlinkCounter = 0;
    MarkDirty();
}

void EditWidget::LostFocus()
{
    Widget::LostFocus();
    mCursorShown = false;
    MarkDirty();
}

void EditWidget::KeyChar(char16_t character)
{
    HandleKey(0, character);
    Widget::KeyChar(character);
}

void EditWidget::KeyDown(int keyCode)
{
    // 'A' to 'Y' arrive as characters; 'Z' still goes through (Ctrl+Z).
    const bool letterKey = keyCode >= 0x41 && keyCode <= 0x59;
    if (!letterKey && (mListener == nullptr || mListener->AcceptKey(mId, keyCode)))
        HandleKey(keyCode, 0);
    Widget::KeyDown(keyCode);
}

void EditWidget::MouseEnter()
{
    Widget::MouseEnter();
    StdWidgetServices::SelectCursor(mWidgetManager, StdWidgetServices::CURSOR_TEXT);
}

void EditWidget::MouseLeave()
{
    Widget::MouseLeave();
    StdWidgetServices::SelectCursor(mWidgetManager, WidgetAppHooks::CURSOR_POINTER);
}

void EditWidget::MouseDown(int x, int y, int button, int clickCount)
{
    Widget::MouseDown(x, y, button, clickCount);
    mAnchor = -1;
    mCursor = CharIndexAt(x);
    if (clickCount > 1)
    {
        mDoubleClickPending = true;
        SelectWordAtCursor();
    }
    MarkDirty();
    ScrollToCursor(kSmallStep);
}

void EditWidget::MouseUp(int x, int y, int button, int clickCount)
{
    Widget::MouseUp(x, y, button, clickCount);
    if (mAnchor == mCursor)
        mAnchor = -1;
    if (mDoubleClickPending)
    {
        // The pointer may have been dragged since the press, so the word is chosen again at the
        // release point.
        mAnchor = -1;
        mCursor = CharIndexAt(x);
        mDoubleClickPending = false;
        SelectWordAtCursor();
    }
    MarkDirty();
}

void EditWidget::MouseDrag(int x, int y)
{
    Widget::MouseDrag(x, y);
    // The first drag event pins the anchor where the press put the cursor, before the cursor moves
    // on.
    if (mAnchor == -1)
        mAnchor = mCursor;
    mCursor = CharIndexAt(x);
    MarkDirty();
    ScrollToCursor(kSmallStep);
}

void EditWidget::Draw(Graphics& g)
{
    if (mFont == nullptr)
        mFont = StdWidgetServices::SystemFont("Arial Unicode MS", 10, StdWidgetServices::CHARSET_ANSI);
    const int w = mWidth;
    const int h = mHeight;
    g.SetColor(GetColor(COLOR_BKG));
    g.FillRect(0, 0, w, h);

    if (mFont != nullptr)
    {
        const std::wstring visible = DisplayText().substr(std::min<size_t>(mFirstVisible, DisplayText().size()));
        const int top = (h - mFont->Height()) / 2;
        const int baseline = mFont->Ascent() + top;

        Graphics plain(g);
        plain.SetFont(mFont.get());
        plain.IntersectClipRect(kInset, 0, w - 2 * kInset, h);
        plain.SetColor(GetColor(COLOR_TEXT));
        plain.DrawString(visible, kInset, baseline);

        // The text is drawn a second time, clipped to the selection or to a two-pixel cursor bar.
        // With no selection and the cursor at offset 30, the bar spans 30 to 32; in the hidden
        // phase x1 becomes 32 too, so nothing shows. With a selection, the blink moves its cursor
        // edge by two pixels. Without focus the second pass uses the plain text colour, so no
        // highlight appears.
        int x1 = OffsetOf(mCursor);
        int x2 = mAnchor != -1 ? OffsetOf(mAnchor) : x1 + kCursorWidth;
        if (!mCursorShown)
            x1 += kCursorWidth;
        x1 = std::clamp(x1, 0, std::max(0, w - 2 * kInset));
        x2 = std::clamp(x2, 0, std::max(0, w - 2 * kInset));
        Graphics hilite(g);
        hilite.SetFont(mFont.get());
        hilite.IntersectClipRect(std::min(x1, x2) + kInset, top, std::abs(x2 - x1), mFont->Height());
        if (mHasFocus)
        {
            hilite.SetColor(GetColor(COLOR_HILITE));
            hilite.FillRect(std::min(x1, x2) + kInset, top, std::abs(x2 - x1), mFont->Height());
            hilite.SetColor(GetColor(COLOR_HILITE_TEXT));
        }
        else
            hilite.SetColor(GetColor(COLOR_TEXT));
        hilite.DrawString(visible, kInset, baseline);
    }

    g.SetColor(GetColor(COLOR_OUTLINE));
    g.DrawRect(0, 0, w - 1, h - 1);
}

} // namespace Vorn
