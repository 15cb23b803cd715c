#include "framework/app/widgets/FlashWidget.h"

#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

namespace Vorn {

FlashWidget::FlashWidget(int id, FlashEventListener* listener) : mId(id), mListener(listener)
{
}

bool FlashWidget::PlayMovie(const std::string&)
{
    return false;
}

void FlashWidget::PauseMovie()
{
    ++mPauseCount;
    if (mState != STATE_FINISHED)
        mState = STATE_STOPPED;
}

void FlashWidget::ResumeMovie()
{
    // Without a player nothing resumes playing: the state stays stopped.
    --mPauseCount;
}

void FlashWidget::DrawBackground(Graphics& g)
{
    if (mBackgroundColor.mAlpha != 0)
    {
        g.SetColor(mBackgroundColor);
        g.FillRect(0, 0, mWidth, mHeight);
    }
    if (mBackgroundImage == nullptr)
        return;
    if (mBackgroundRect.mWidth != 0 && mBackgroundRect.mHeight != 0)
        g.DrawImage(*mBackgroundImage, 0, 0, mBackgroundRect);
    else
        g.DrawImage(*mBackgroundImage, 0, 0);
}

void FlashWidget::Update()
{
    Widget::Update();
    if (mPauseWhenInactive)
    {
        const bool appActive = mWidgetManager == nullptr || mWidgetManager->mHasFocus;
        if (!appActive)
        {
            if (!mPausedForInactivity)
            {
                PauseMovie();
                mPausedForInactivity = true;
            }
            return;
        }
        if (mPausedForInactivity)
        {
            ResumeMovie();
            mPausedForInactivity = false;
        }
    }
    if (mNeedsRender)
        MarkDirty();
}

void FlashWidget::Draw(Graphics& g)
{
    DrawBackground(g);
    mNeedsRender = false;
}

void FlashWidget::SystemColorsChanged()
{
    mNeedsRender = true;
    MarkDirty();
}

} // namespace Vorn
