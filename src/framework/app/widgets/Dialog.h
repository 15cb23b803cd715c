#pragma once

#include "framework/app/widgets/ButtonListener.h"
#include "framework/app/widgets/DialogButton.h"
#include "framework/app/widgets/Insets.h"
#include "framework/app/widgets/Widget.h"

#include <climits>
#include <memory>
#include <string>

namespace Vorn {

class DialogListener;
class Font;

// The framework's in-game message panel: a header line, word-wrapped body
// lines, an optional footer line and up to two buttons, drawn from a
// nine-part component image or as a flat grey panel with a drop shadow. It
// can be dragged and be modal, and reports its buttons to its listener. The
// buttons are the dialog's siblings in the widget manager, kept in front of
// it; their coordinates are the manager's.
class Dialog : public Widget, public ButtonListener
{
public:
    enum ButtonId : int
    {
        ID_YES = 1000, // the first (or only) button
        ID_NO = 1001,
    };

    enum ButtonMode : int
    {
        BUTTONS_NONE = 0,
        BUTTONS_YES_NO = 1,
        BUTTONS_OK_CANCEL = 2,
        BUTTONS_FOOTER = 3, // one button labelled with the footer, which is then not drawn
    };

    enum ColorIndex : int
    {
        COLOR_HEADER = 0,
        COLOR_LINES = 1,
        COLOR_FOOTER = 2,
        COLOR_BUTTON_TEXT = 3,      // the buttons' colour 0
        COLOR_BUTTON_TEXT_HILITE = 4, // the buttons' colour 1
        COLOR_BKG = 5,              // without a component image
        COLOR_OUTLINE = 6,          // without a component image
    };

    static constexpr int NO_RESULT = INT_MAX;

    DialogListener* mDialogListener; // not owned
    Image* mComponentImage;          // not owned
    std::unique_ptr<DialogButton> mYesButton;
    std::unique_ptr<DialogButton> mNoButton;
    std::wstring mHeader;
    std::wstring mLines;
    std::wstring mFooter;
    int mButtonMode;
    std::unique_ptr<Font> mHeaderFont;
    std::unique_ptr<Font> mLinesFont;
    int mTextAlign = 0; // justification of the wrapped lines
    int mLineSpacingOffset = 0;
    int mButtonHeight;
    Insets mBackgroundInsets;
    Insets mContentInsets{24, 24, 24, 24};
    int mSpaceAfterHeader = 10;
    bool mDragging = false;
    int mGrabX = 0; // where inside the dialog it is held while dragging
    int mGrabY = 0;
    int mId;
    bool mIsModal;
    int mResult = NO_RESULT; // the id of the released button
    int mButtonSpacing = 8;
    int mButtonSideMargin = 0;

    // The listener is the application's, when one is installed.
    Dialog(Image* componentImage, Image* buttonImage, int id, bool isModal, const std::wstring& header,
           const std::wstring& lines, const std::wstring& footer, int buttonMode);
    ~Dialog() override;

    using Widget::MouseDown;
    using Widget::MouseUp;
    using Widget::Resize;
    using ButtonListener::ButtonPressed;

    virtual void SetLabelFont(Font& font);
    virtual void SetTitleFont(Font& font);
    virtual void SetBodyFont(Font& font);
    // The height the dialog needs at this width.
    virtual int PreferredHeight(int width);
    virtual bool IsModal();
    // Pumps the application until a button is released, the dialog leaves
    // the widget manager or the application stops; then, with autoKill,
    // closes the dialog. Returns the result (NO_RESULT when none).
    virtual int AwaitButton(bool autoKill);

    void AttachedToManager(WidgetManager* manager) override;
    void DetachedFromManager(WidgetManager* manager) override;
    void Draw(Graphics& g) override;
    void ZOrderChanged() override;
    void SetColor(int index, const Color& color) override;
    void Resize(int x, int y, int width, int height) override;
    void MouseDown(int x, int y, int button, int clickCount) override;
    void MouseUp(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;

    void ButtonPressed(int id) override;
    void ButtonClicked(int id) override;

private:
    // Makes the system fonts for the header and lines when they are unset.
    void EnsureFonts();
    // The width inside both insets.
    int ContentWidth(int width) const;
};

} // namespace Vorn
