// The developer's statistics overlays (F3).

#include "framework/app/VornAppBase.h"

#include "framework/app/util/StringUtils.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/system/Clock.h"

namespace Vorn {

namespace {

constexpr int kOverlayWidth = 50;
constexpr int kMargin = 10;

// Black, with the text in white at (2, ascent).
void PaintOverlay(MemoryImage& image, Font& font, const std::string& text)
{
    // The whole image is filled first, since it is used again and would otherwise keep the
    // previous text under the new one.
    Graphics g(&image);
    g.SetColor(Color(0, 0, 0));
    g.FillRect(0, 0, image.mWidth, image.mHeight);
    g.SetColor(Color(255, 255, 255));
    g.SetFont(&font);
    g.DrawString(WidenString(text), 2, font.Ascent());
    // The display copy holds the picture: raising the count refreshes what
    // is made from it, where BitsChanged would drop it for the memory bits.
    ++image.mChangeCount;
}

} // namespace

void VornAppBase::DrawStatsOverlays(Graphics& screen, int screenWidth, int screenHeight)
{
    if (!mShowStatsOverlay)
        return;
    // The font is made at the first use. If that fails nothing is drawn, and the next call tries
    // again.
    if (!mOverlayFont && !(mOverlayFont = MakeOverlayFont()))
        return;
    // Needs the font for the height, so it may be called only after the test above. An application
    // that supplies its own image maker gets its kind of image.
    const auto makeImage = [this]() {
        std::unique_ptr<MemoryImage> image =
            mAppImages.mMakeEmptyImage ? mAppImages.mMakeEmptyImage() : std::make_unique<MemoryImage>();
        image->Create(kOverlayWidth, mOverlayFont->Height() + 4);
        return image;
    };
    if (!mOverlayImage)
        mOverlayImage = makeImage();

    if (mStatsOverlayMode == 0)
        PaintOverlay(*mOverlayImage, *mOverlayFont, mStatsOverlay.FrameRate());
    else
        PaintOverlay(*mOverlayImage, *mOverlayFont,
                     StatsOverlayText::Position(mWidgetManager->mLastMouseX, mWidgetManager->mLastMouseY));
    const int overlayHeight = mOverlayImage->mHeight;
    // Places the image in the bottom right corner and remembers the spot for WipeHiddenOverlays.
    // On 640 by 480, an image of 50 by 16 lies at (580, 454).
    mOverlayArea = IntRect(screenWidth - mOverlayImage->mWidth - kMargin, screenHeight - overlayHeight - kMargin,
                           mOverlayImage->mWidth, overlayHeight);
    screen.DrawImage(*mOverlayImage, mOverlayArea.mX, mOverlayArea.mY);

    if (!mPlayingDemo)
        return;
    if (!mDemoTimeImage)
        mDemoTimeImage = makeImage();
    // Refreshed once per second of game time.
    const uint32_t now = platform::time_get_time();
    // Real milliseconds in one second of game time: 500 at speed 2. A speed of 0 or less counts as
    // 1, which avoids the division by zero.
    const double period = mUpdateSpeed > 0 ? 1000.0 / mUpdateSpeed : 1000.0;
    // The flag forces the first painting, when no earlier refresh time exists.
    if (!mDemoTimeShown || platform::elapsed_ms(mLastDemoTimeRefresh, now) >= period) {
        mDemoTimeShown = true;
        mLastDemoTimeRefresh = now;
        PaintOverlay(*mDemoTimeImage, *mOverlayFont,
                     StatsOverlayText::DemoTimeLeft(mDemoEndUpdateCount, mUpdateCount, mFrameTime));
    }
    // Leaves 5 pixels between the images: with both 16 high on a screen of 480, this one starts at
    // 433 and ends at 449, above the other at 454.
    const int demoTimeY = screenHeight - overlayHeight - mDemoTimeImage->mHeight - 15;
    screen.DrawImage(*mDemoTimeImage, screenWidth - mDemoTimeImage->mWidth - kMargin, demoTimeY);
    // One rectangle over both, the gap between them included.
    mOverlayArea.mHeight += mOverlayArea.mY - demoTimeY;
    // Must come after the height, which is worked out from the old top: 16 + (454 - 433) = 37.
    mOverlayArea.mY = demoTimeY;
}

bool VornAppBase::WipeHiddenOverlays()
{
    // An empty area means that nothing was drawn or that it was wiped already.
    if (mShowStatsOverlay || mOverlayArea.mWidth <= 0 || !mWidgetManager->mImage)
        return false;
    Graphics g(mWidgetManager->mImage);
    g.SetColor(Color(0, 0, 0));
    g.FillRect(mOverlayArea.mX, mOverlayArea.mY, mOverlayArea.mWidth, mOverlayArea.mHeight);
    // Emptied so that the next call finds nothing to wipe; true tells the caller that the screen
    // image has changed.
    mOverlayArea = IntRect();
    return true;
}

} // namespace Vorn
