/*
 * Exercises a focused text field through the manager's keyboard and mouse events. Characters and
 * keys travel separately: Type sends only characters, control characters for copy, cut, paste and
 * undo among them, while Key sends a key going down and up. The tests then read the field's text,
 * its cursor and its anchor, the other end of the selection, which is -1 when nothing is selected.
 * EditLog can refuse single characters or whole texts, and the real platform clipboard calls carry
 * copied text.
 */
#include "framework/app/widgets/EditWidget.h"

#include "StdWidgetTestKit.h"
#include "framework/app/widgets/EditListener.h"
#include "framework/app/widgets/StdWidgetServices.h"
#include "platform/window/Clipboard.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vorn;
using stdwidgettest::CellFont;
using stdwidgettest::Screen;

namespace {

// By default it accepts everything. A test fills mRefusedChars or clears mAcceptText to make it
// refuse.
class EditLog : public EditListener
{
public:
    bool mAcceptText = true;
    std::wstring mRefusedChars;
    std::wstring mEntered;

    void TextEntered(int, const std::wstring& text) override { mEntered = text; }
    bool AcceptChar(int, char16_t c) override
    {
        return mRefusedChars.find(static_cast<wchar_t>(c)) == std::wstring::npos;
    }
    bool AcceptText(int, const std::wstring&) override { return mAcceptText; }
};

constexpr int kF1 = 112;

// A focused field at (0, 0), 200 by 20, with 8-pixel glyphs.
class EditWidgetTest : public ::testing::Test
{
protected:
    Screen mScreen;
    CellFont mFont;
    EditLog mListener;
    EditWidget mEdit{2, &mListener};

    void SetUp() override
    {
        mEdit.SetEditFont(mFont);
        mEdit.Resize(0, 0, 200, 20);
        mScreen.mManager.AddChild(&mEdit);
        // Key events go to the focused widget, so without this the typing in the tests would not
        // arrive.
        mScreen.mManager.SetFocus(&mEdit);
    }

    void Type(const std::wstring& text)
    {
        for (wchar_t c : text)
            mScreen.mManager.HandleKeyChar(static_cast<char16_t>(c));
    }

    void Key(int keyCode)
    {
        mScreen.mManager.HandleKeyDown(keyCode);
        mScreen.mManager.HandleKeyUp(keyCode);
    }

    // The held key stays down across the repeated presses, as it does when someone holds Shift and
    // taps an arrow.
    void WithKeyHeld(int held, int keyCode, int times = 1)
    {
        mScreen.mManager.HandleKeyDown(held);
        for (int i = 0; i < times; ++i)
            Key(keyCode);
        mScreen.mManager.HandleKeyUp(held);
    }

    // Writes the fields directly, past the listener and the undo state. Positions lie between
    // characters: in "abcdefgh", anchor 2 and cursor 5 select "cde".
    void Select(const std::wstring& text, int anchor, int cursor)
    {
        mEdit.mText = text;
        mEdit.mAnchor = anchor;
        mEdit.mCursor = cursor;
    }
};

TEST_F(EditWidgetTest, CopyKeepsTheSelectionAndCutRemovesIt)
{
    Select(L"abcdefgh", 2, 5);
    Type(std::wstring(1, EditWidget::CHAR_COPY));
    EXPECT_EQ(platform::clipboard_text(), "cde");
    EXPECT_EQ(mEdit.mAnchor, 2);
    // Emptied so that the next check proves the cut filled the clipboard and not the copy before
    // it.
    platform::set_clipboard_text("");
    Type(std::wstring(1, EditWidget::CHAR_CUT));
    EXPECT_EQ(platform::clipboard_text(), "cde");
    EXPECT_EQ(mEdit.mText, L"abfgh");
    EXPECT_EQ(mEdit.mCursor, 2);
    EXPECT_EQ(mEdit.mAnchor, -1);
}

TEST_F(EditWidgetTest, UndoTakesBackTypingInOneStepAndRedoesOnTheSecondPress)
{
    Type(L"abc");
    // Three typed characters make up one undo step. Undo also swaps: the second press brings the
    // text back, with the cursor at its end.
    Type(std::wstring(1, EditWidget::CHAR_UNDO));
    EXPECT_EQ(mEdit.mText, L"");
    Type(std::wstring(1, EditWidget::CHAR_UNDO));
    EXPECT_EQ(mEdit.mText, L"abc");
    EXPECT_EQ(mEdit.mCursor, 3);
}

TEST_F(EditWidgetTest, DeletingAtEitherEndChangesNothing)
{
    Type(L"ab");
    // The cursor is at the end here, so there is nothing to its right to delete; after Home there
    // is nothing to its left for Backspace. The later pair removes 'a' from the front and 'b' from
    // the back.
    Key(EditWidget::KEY_DELETE);
    Key(EditWidget::KEY_HOME);
    Key(EditWidget::KEY_BACKSPACE);
    EXPECT_EQ(mEdit.mText, L"ab");
    EXPECT_EQ(mEdit.mCursor, 0);
    Key(EditWidget::KEY_DELETE);
    Key(EditWidget::KEY_END);
    Key(EditWidget::KEY_BACKSPACE);
    EXPECT_EQ(mEdit.mText, L"");
}

TEST_F(EditWidgetTest, PasteStopsAtTheLineBreakSkipsWidthlessCharactersAndObeysTheLimit)
{
    // The literal is split because "\x01c" would be read as a single escape. The pasted text is a,
    // b, the byte 1 and c, then a line break: the byte has no width and is skipped, and "next" is
    // never reached.
    platform::set_clipboard_text("ab\x01" "c\r\nnext");
    Type(std::wstring(1, EditWidget::CHAR_PASTE));
    EXPECT_EQ(mEdit.mText, L"abc");

    mEdit.SetEditText(L"", true);
    mEdit.mMaxChars = 3;
    platform::set_clipboard_text("abcdef");
    Type(std::wstring(1, EditWidget::CHAR_PASTE));
    EXPECT_EQ(mEdit.mText, L"abc");
    EXPECT_EQ(mEdit.mCursor, 3);
}

TEST_F(EditWidgetTest, PasteWidensWindows1251Text)
{
    platform::set_clipboard_text("\xCF\xF0\xE8");
    // 0x0440 is the middle one of the three letters. It can match only if the listener is asked
    // after the bytes have been widened, and refusing it must not stop the rest of the paste.
    mListener.mRefusedChars = L"\x0440";
    Type(std::wstring(1, EditWidget::CHAR_PASTE));
    EXPECT_EQ(mEdit.mText, L"\x041F\x0438");
}

TEST_F(EditWidgetTest, RefusedTextLeavesTheFieldAndTheUndoUntouched)
{
    Type(L"ab");
    mListener.mAcceptText = false;
    Type(L"xyz");
    Key(EditWidget::KEY_BACKSPACE);
    EXPECT_EQ(mEdit.mText, L"ab");
    mListener.mAcceptText = true;
    // The refused typing and the refused Backspace must not have become undo steps: one undo still
    // takes back "ab" as a whole.
    Type(std::wstring(1, EditWidget::CHAR_UNDO));
    EXPECT_EQ(mEdit.mText, L"");
}

TEST_F(EditWidgetTest, PasswordFieldShowsAndCopiesOnlyItsMask)
{
    mEdit.mPasswordChar = u'*';
    Type(L"abc");
    EXPECT_EQ(mEdit.DisplayText(), L"***");
    // The cursor stands at 3 after typing, so an anchor at 0 selects the whole text.
    mEdit.mAnchor = 0;
    Type(std::wstring(1, EditWidget::CHAR_COPY));
    EXPECT_EQ(platform::clipboard_text(), "***");
}

TEST_F(EditWidgetTest, NewTextIsSelectedSoTypingReplacesIt)
{
    // Setting the text puts the anchor at 0 and selects everything, which is why one typed
    // character replaces all of "old".
    mEdit.SetEditText(L"old", true);
    Type(L"n");
    EXPECT_EQ(mEdit.mText, L"n");
}

TEST_F(EditWidgetTest, ControlArrowsJumpByWords)
{
    mEdit.SetEditText(L"hello world", true);
    // Home drops the selection and starts from 0. The jump right then passes the space and lands
    // on the 'w' at 6.
    Key(EditWidget::KEY_HOME);
    WithKeyHeld(EditWidget::KEY_CONTROL, EditWidget::KEY_RIGHT);
    EXPECT_EQ(mEdit.mCursor, 6);
    WithKeyHeld(EditWidget::KEY_CONTROL, EditWidget::KEY_LEFT);
    EXPECT_EQ(mEdit.mCursor, 0);
}

TEST_F(EditWidgetTest, ShiftArrowsSelectAndAPlainArrowDropsTheSelection)
{
    Type(L"abc");
    WithKeyHeld(EditWidget::KEY_SHIFT, EditWidget::KEY_LEFT, 2);
    EXPECT_EQ(mEdit.mAnchor, 3);
    EXPECT_EQ(mEdit.mCursor, 1);
    // A plain arrow with a selection uses the key press to drop it: the cursor stays at 1 and does
    // not step on to 0.
    Key(EditWidget::KEY_LEFT);
    EXPECT_EQ(mEdit.mCursor, 1);
    EXPECT_EQ(mEdit.mAnchor, -1);
}

TEST_F(EditWidgetTest, KeysWithoutACharacterInsertNothingAndKeepTheSelection)
{
    mEdit.SetEditText(L"abc", true);
    // The whole text is selected, so a key wrongly taken as a character would replace "abc". The
    // refused 'q' further down must not delete the selection either.
    Key(kF1);
    Key(0x5A); // 'Z' arrives as a key too
    EXPECT_EQ(mEdit.mText, L"abc");
    EXPECT_EQ(mEdit.mAnchor, 0);
    mListener.mRefusedChars = L"q";
    Type(L"q");
    EXPECT_EQ(mEdit.mText, L"abc");
}

TEST_F(EditWidgetTest, EnterReportsTheText)
{
    Type(L"go");
    Key(EditWidget::KEY_ENTER);
    EXPECT_EQ(mListener.mEntered, L"go");
}

TEST_F(EditWidgetTest, PixelLimitsDropTheLastCharacters)
{
    // Two glyphs take 16 pixels and fit; a third would make 24. The limit added later has room for
    // one glyph only, so the next character typed trims even text that was there before, down to
    // "a".
    mEdit.mMaxPixels = 20; // two glyphs
    Type(L"abc");
    EXPECT_EQ(mEdit.mText, L"ab");
    CellFont narrow;
    mEdit.AddLimitFont(narrow, 8);
    Type(L"x");
    EXPECT_EQ(mEdit.mText, L"a");
}

TEST_F(EditWidgetTest, LongTextScrollsToKeepTheCursorVisible)
{
    Type(std::wstring(30, L'w')); // 240 pixels in a 192-pixel field
    // At least 48 pixels, or 6 glyphs, have to scroll out. The test gives only bounds, so the
    // field may scroll further than it must.
    EXPECT_GT(mEdit.mFirstVisible, 0);
    EXPECT_LT(mEdit.mFirstVisible, 30);
    Key(EditWidget::KEY_HOME);
    EXPECT_EQ(mEdit.mFirstVisible, 0);
}

TEST_F(EditWidgetTest, DoubleClickSelectsTheWord)
{
    mEdit.SetEditText(L"one two", true);
    // 45 / 8 is 5, the index of 'w'. The word runs from 4 to 7. The last argument of the presses
    // is the click count, and 2 makes the double click.
    mScreen.mManager.HandleMouseMove(45, 10); // over the 'w' of "two"
    mScreen.mManager.HandleMouseDown(45, 10, 1);
    mScreen.mManager.HandleMouseUp(45, 10, 1);
    mScreen.mManager.HandleMouseDown(45, 10, 2);
    mScreen.mManager.HandleMouseUp(45, 10, 2);
    EXPECT_EQ(mEdit.mAnchor, 4);
    EXPECT_EQ(mEdit.mCursor, 7);
    EXPECT_EQ(mScreen.mApp.Last(), StdWidgetServices::CURSOR_TEXT);
}

TEST_F(EditWidgetTest, CursorBlinksEvery41UpdatesWhileFocused)
{
    EXPECT_TRUE(mEdit.mCursorShown);
    mScreen.Steps(40);
    EXPECT_TRUE(mEdit.mCursorShown);
    mScreen.Steps(1);
    EXPECT_FALSE(mEdit.mCursorShown);
    mScreen.Steps(41);
    EXPECT_TRUE(mEdit.mCursorShown);
    // Losing the focus hides the cursor at once, although it was in its visible phase.
    mScreen.mManager.SetFocus(nullptr);
    EXPECT_FALSE(mEdit.mCursorShown);
}

TEST_F(EditWidgetTest, DrawsTheSelectionInverted)
{
    Type(L"abc");
    mEdit.mAnchor = 1; // "bc" selected
    // The anchor was assigned directly, so the repaint has to be asked for.
    mEdit.MarkDirty();
    EXPECT_EQ(mScreen.PixelAfterPaint(6, 10), 0x000000u);  // 'a' in the text colour
    EXPECT_EQ(mScreen.Pixel(15, 10), 0xFFFFFFu);           // 'b' in the selected-text colour
    EXPECT_EQ(mScreen.Pixel(19, 10), 0x000000u);           // the selection fill between glyphs
    EXPECT_EQ(mScreen.Pixel(100, 10), 0xFFFFFFu);          // the background
}

} // namespace
