/*
 * Paints the frame in layers, each over the last: panel, title bar, outline, then the caption,
 * using one font kept between draws.
 */
#include "framework/app/widgets/WindowFrame.h"

#include "framework/app/widgets/StdWidgetServices.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"

namespace Vorn {

namespace {

const Color kPanel(212, 208, 200);
const Color kTitleBar(10, 36, 106);
const Color kCaption(255, 255, 255);
const Color kOutline(64, 64, 64);

} // namespace

WindowFrame::WindowFrame(std::wstring title) : mTitle(std::move(title)) {}

WindowFrame::~WindowFrame() = default;

void WindowFrame::Draw(Graphics& g)
{
    g.SetColor(kPanel);
    g.FillRect(0, 0, mWidth, mHeight);
    g.SetColor(kTitleBar);
    g.FillRect(0, 0, mWidth, kTitleHeight);
    g.SetColor(kOutline);
    g.DrawRect(0, 0, mWidth - 1, mHeight - 1);
    // Looked up on first use; if that fails, the caption is left out and the next draw tries
    // again.
    if (mTitleFont == nullptr)
        mTitleFont = StdWidgetServices::SystemFont("Tahoma", 8, StdWidgetServices::CHARSET_ANSI);
    if (mTitleFont == nullptr)
        return;
    g.SetFont(mTitleFont.get());
    g.SetColor(kCaption);
    const int ascent = mTitleFont->Ascent();
    // Centres the text by its ascent: 12 gives (20 + 12) / 2 - 1 = 15.
    g.DrawString(mTitle, 6, (kTitleHeight + ascent) / 2 - 1);
}

} // namespace Vorn
