#include "framework/app/widgets/TextAreaWidget.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "platform/window/KeyTable.h"

#include <algorithm>

namespace Vorn {

namespace {

const Color kReadOnlyBackground(212, 208, 200);
const Color kEditableBackground(255, 255, 255);
const Color kTextColor(0, 0, 0);
const Color kBorderColor(128, 128, 128);

} // namespace

TextAreaWidget::TextAreaWidget(bool editable, bool border) : mEditable(editable), mBorder(border)
{
    mWantsFocus = editable;
}

TextAreaWidget::~TextAreaWidget() = default;

void TextAreaWidget::SetFont(Font& font)
{
    mFont = font.Clone();
}

int TextAreaWidget::MaxScroll() const
{
    return std::max(mContentHeight - (mHeight - 2 * kMargin), 0);
}

void TextAreaWidget::Draw(Graphics& g)
{
    g.SetColor(mEditable ? kEditableBackground : kReadOnlyBackground);
    g.FillRect(0, 0, mWidth, mHeight);
    if (mBorder) {
        g.SetColor(kBorderColor);
        g.DrawRect(0, 0, mWidth - 1, mHeight - 1);
    }
    if (mFont == nullptr)
        return;
    g.SetFont(mFont.get());
    const int width = mWidth - 2 * kMargin;
    mContentHeight = g.WrappedTextHeight(width, mText);
    if (mEditable)
        mScrollY = MaxScroll(); // the typing shows
    mScrollY = std::clamp(mScrollY, 0, MaxScroll());
    Graphics inside(g);
    inside.IntersectClipRect(kMargin, kMargin, width, mHeight - 2 * kMargin);
    inside.SetColor(kTextColor);
    inside.DrawWrappedText(Rect(kMargin, kMargin - mScrollY, width, mContentHeight), mText);
}

void TextAreaWidget::KeyChar(char16_t character)
{
    Widget::KeyChar(character);
    if (!mEditable)
        return;
    if (character == u'\b') {
        if (!mText.empty())
            mText.pop_back();
    } else if (mText.size() < mMaxLength && (character == u'\r' || character >= u' ')) {
        mText += character == u'\r' ? L'\n' : static_cast<wchar_t>(character);
    } else {
        return;
    }
    MarkDirty();
}

void TextAreaWidget::KeyDown(int keyCode)
{
    Widget::KeyDown(keyCode);
    if (keyCode == platform::VK_UP)
        ScrollTo(mScrollY - kScrollStep);
    else if (keyCode == platform::VK_DOWN)
        ScrollTo(mScrollY + kScrollStep);
}

void TextAreaWidget::MouseWheel(int delta)
{
    Widget::MouseWheel(delta);
    ScrollTo(mScrollY - delta * kScrollStep);
}

void TextAreaWidget::ScrollTo(int y)
{
    const int scrolled = std::clamp(y, 0, MaxScroll());
    if (scrolled == mScrollY)
        return;
    mScrollY = scrolled;
    MarkDirty();
}

} // namespace Vorn
