/*
 * Hosts the movie control from creation to shutdown and carries playback, drawing and input
 * between it and the widget tree. The constructor loads the library and activates the control in
 * place; if that fails before the object exists, the interface pointers stay null and the other
 * methods test for it. Nothing is drawn before the first Resize, which makes the image that Draw
 * paints and copies out. Redraw requests wait in mNeedsRender and mDirtyRect: Update turns them
 * into MarkDirty, and Draw clears the flag once the image is painted. Playback hangs on
 * mPauseCount and mState, shared by the play, pause, resume and update methods.
 */
#include "framework/app/widgets/FlashWidget.h"

#include "framework/app/VornAppBase.h"
#include "framework/app/util/PathUtils.h"
#include "framework/app/util/StringUtils.h"
#include "framework/app/widgets/ControlSite.h"
#include "framework/app/widgets/FlashEventListener.h"
#include "framework/app/widgets/FlashSink.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "platform/movie/MovieClassFactory.h"
#include "platform/movie/MovieControl.h"
#include "platform/movie/MovieModule.h"
#include "platform/system/LibraryLoader.h"
#include "platform/window/Cursor.h"
#include "platform/window/WindowMessage.h"

namespace Vorn {

using namespace platform;

namespace {

// The interface found carries a reference, as in COM, so the caller has to release it. T must
// match the type the object stores for this id, because the void pointer is cast unchecked.
template <class T>
T* Query(MovieUnknown& object, MovieInterface id)
{
    void* found = nullptr;
    return object.QueryInterface(id, &found) == S_OK ? static_cast<T*>(found) : nullptr;
}

// Takes the pointer by reference and nulls it, so a second call on the same member does nothing.
template <class T>
void ReleaseAndClear(T*& object)
{
    if (object != nullptr)
        object->Release();
    object = nullptr;
}

// Turns position and size into edges: (10, 20, 30, 40) becomes left 10, top 20, right 40, bottom
// 60.
MovieRect EdgesOf(const IntRect& rect)
{
    return {rect.mX, rect.mY, rect.mX + rect.mWidth, rect.mY + rect.mHeight};
}

} // namespace

FlashWidget::FlashWidget(int id, FlashEventListener* listener) : mId(id), mListener(listener)
{
    mSite = new ControlSite(*this);
    mSite->AddRef();
    CreateControl();
}

void FlashWidget::CreateControl()
{
    register_movie_module();
    mControlLibrary = load_library("flash.ocx");
    const auto getClassObject =
        reinterpret_cast<GetClassObjectEntry>(get_proc_address(mControlLibrary, "DllGetClassObject"));
    void* found = nullptr;
    // No class registry stands behind the library: without it there is no control.
    if (getClassObject == nullptr || getClassObject(kMovieControlClass, MovieInterface::ClassFactory, &found) != S_OK)
        return;
    auto* factory = static_cast<MovieClassFactory*>(found);
    void* created = nullptr;
    const MovieResult made = factory->CreateInstance(MovieInterface::OleObject, &created);
    // The factory serves for this one object, so its reference goes back whether or not the
    // creation worked.
    factory->Release();
    if (made != S_OK)
        return;
    mOleObject = static_cast<MovieControl*>(created);
    auto* clientSite = Query<MovieClientSite>(static_cast<MovieSite&>(*mSite), MovieInterface::OleClientSite);
    // The control must know its site before DoVerb activates it in place. The reference from Query
    // is held across both calls and dropped after them.
    mOleObject->SetClientSite(clientSite);
    mFlash = Query<MovieControl>(*mOleObject, MovieInterface::ShockwaveFlash);
    // Set before the activation, so that the control comes up windowless and blends over the
    // widget's background.
    if (mFlash != nullptr)
        mFlash->put_WMode(L"Transparent");
    mOleObject->DoVerb(MovieControl::kVerbInPlaceActivate, clientSite);
    ReleaseAndClear(clientSite);
    mWindowless = Query<MovieControl>(*mOleObject, MovieInterface::OleInPlaceObjectWindowless);
    // A sink starts with a count of zero. The widget takes its own reference before Connect, where
    // a paired AddRef and Release would otherwise bring the count back to zero and delete it.
    mSink = new FlashSink(*this);
    mSink->AddRef();
    mSink->Connect(*mOleObject);
}

// The order matters. The sink is disconnected while the control still exists, so no event reaches
// a half-destroyed widget; the control is closed before its last reference here goes; and the
// library is freed at the end, because the releases above run code inside it.
FlashWidget::~FlashWidget()
{
    mRenderImage.reset();
    ReleaseAndClear(mWindowless);
    ReleaseAndClear(mFlash);
    if (mSink != nullptr)
        mSink->Disconnect();
    ReleaseAndClear(mSink);
    if (mOleObject != nullptr)
        mOleObject->Close(MovieControl::kCloseNoSave);
    ReleaseAndClear(mOleObject);
    ReleaseAndClear(mSite);
    if (mControlLibrary != nullptr)
        free_library(mControlLibrary);
}

bool FlashWidget::PlayMovie(const std::string& fileName)
{
    if (mFlash == nullptr)
        return false;
    mFlash->put_Movie(WidenString(ResolveFullPath(fileName)));
    // While a pause is held the movie is only loaded; Play is left to the ResumeMovie call that
    // brings the count to zero.
    if (mPauseCount == 0 && mFlash->Play() != S_OK)
        return false;
    // With the mouse already over the widget, the control is told its place at once instead of at
    // the next move. The manager's position is made relative to the widget: mouse (150, 90) over a
    // widget at (100, 50) gives (50, 40).
    if (mWidgetManager != nullptr && mIsOver) {
        const Point at = GetAbsolutePosition();
        MouseMove(mWidgetManager->mLastMouseX - at.mX, mWidgetManager->mLastMouseY - at.mY);
    }
    mState = STATE_PLAYING;
    return true;
}

// Pauses nest, and only the first one stops the control. A finished movie still counts the pause,
// so that the matching ResumeMovie balances it.
void FlashWidget::PauseMovie()
{
    ++mPauseCount;
    if (mState == STATE_FINISHED)
        return;
    mState = STATE_STOPPED;
    if (mPauseCount == 1 && mFlash != nullptr)
        mFlash->StopPlay();
}

// Plays only when the last pause goes: after two pauses the first call leaves the count at 1 and
// returns, the second reaches 0 and plays.
void FlashWidget::ResumeMovie()
{
    --mPauseCount;
    if (mPauseCount != 0 || mState == STATE_FINISHED)
        return;
    // Only a movie there is plays again: a widget that was never given one
    // must not come to report one finished.
    if (mFlash != nullptr && mFlash->Play() == S_OK)
        mState = STATE_PLAYING;
}

// Draw calls this with a Graphics on the render image, so (0, 0) is the widget's own corner. The
// image goes over the colour.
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
            // The flag limits inactivity to one pause however many updates pass, and leaves pauses
            // taken by others in the count.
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
    bool playing = true;
    if (mState == STATE_PLAYING && mFlash != nullptr && mFlash->IsPlaying(playing) == S_OK && !playing)
    {
        // Leaving STATE_PLAYING before the listener is called makes the end reported once, even if
        // the listener calls back into the widget.
        mState = STATE_FINISHED;
        if (mPauseCount == 0 && mListener != nullptr)
            mListener->MovieFinished(mId);
    }
    if (mNeedsRender)
        MarkDirty();
}

void FlashWidget::Draw(Graphics& g)
{
    if (!mRenderImage)
        return;
    // Otherwise the image from the last painting is copied out again without asking the control.
    if (mNeedsRender)
    {
        Graphics onImage(mRenderImage.get());
        DrawBackground(onImage);
        // The control draws on the image's pixels, within what it asked to redraw.
        uint32_t* pixels = mRenderImage->GetBits();
        // mNeedsRender stays set here, so the next Draw tries again.
        if (pixels == nullptr)
            return;
        if (mOleObject != nullptr)
        {
            if (auto* view = Query<MovieControl>(*mOleObject, MovieInterface::ViewObject))
            {
                const Point at = GetAbsolutePosition();
                MovieCanvas canvas{pixels, mWidth, mHeight, mWidth,
                                   EdgesOf(IntRect(mDirtyRect.mX - at.mX, mDirtyRect.mY - at.mY, mDirtyRect.mWidth,
                                                   mDirtyRect.mHeight))};
                view->Draw(MovieControl::kAspectContent, 1, canvas, {0, 0, mWidth, mHeight});
                view->Release();
            }
        }
        // The control wrote straight to the pixels, so the image has to be told that they changed.
        mRenderImage->BitsChanged();
        mNeedsRender = false;
    }
    g.DrawImage(*mRenderImage, 0, 0);
}

void FlashWidget::SystemColorsChanged()
{
    mNeedsRender = true;
    mDirtyRect = IntRect(mX, mY, mWidth, mHeight);
    MarkDirty();
}

void FlashWidget::Resize(int x, int y, int width, int height)
{
    // The base class goes first: the lines below read the new position and size from the members.
    Widget::Resize(x, y, width, height);
    mDirtyRect = IntRect(mX, mY, mWidth, mHeight);
    RebuildRenderImage();
    if (mOleObject != nullptr)
    {
        if (auto* inPlace = Query<MovieControl>(*mOleObject, MovieInterface::OleInPlaceObject))
        {
            const MovieRect rect = EdgesOf(IntRect(mX, mY, mWidth, mHeight));
            inPlace->SetObjectRects(rect, rect);
            inPlace->Release();
        }
    }
}

void FlashWidget::RebuildRenderImage()
{
    // The old image goes before the new one is made, so the two are not held together. The new one
    // has none of the movie on it, hence the render flag below.
    mRenderImage.reset();
    if (gVornAppBase != nullptr && gVornAppBase->mDisplay)
        mRenderImage = std::make_unique<DDImage>(*gVornAppBase->mDisplay);
    else
        mRenderImage = std::make_unique<MemoryImage>();
    mRenderImage->Create(mWidth, mHeight);
    mRenderImage->SetImageMode(false, false);
    mNeedsRender = true;
}

// A control without a window gets no mouse messages from the system, so they are passed in by
// hand, offset by the widget's absolute position: (10, 20) in a widget at (100, 50) is sent as
// (110, 70).
void FlashWidget::SendMouse(uint32_t message, uintptr_t keys, int x, int y)
{
    if (mWindowless == nullptr)
        return;
    const Point at = GetAbsolutePosition();
    intptr_t result = 0;
    mWindowless->OnWindowMessage(message, keys, make_lparam(x + at.mX, y + at.mY), result);
}

void FlashWidget::MouseMove(int x, int y)
{
    Widget::MouseMove(x, y);
    SendMouse(WM_MOUSEMOVE, 0, x, y);
    if (mIsOver)
        AdoptControlCursor();
}

void FlashWidget::MouseDown(int x, int y, int button, int)
{
    if (button != BUTTON_LEFT)
        return;
    SendMouse(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    AdoptControlCursor();
}

void FlashWidget::MouseUp(int x, int y, int button, int)
{
    if (button != BUTTON_LEFT)
        return;
    SendMouse(WM_LBUTTONUP, 0, x, y);
    AdoptControlCursor();
}

void FlashWidget::MouseDrag(int x, int y)
{
    if (mWidgetManager == nullptr || !mWidgetManager->IsLeftButtonHeld())
        return;
    // A drag reaches the control as a move with the left button flagged as held.
    SendMouse(WM_MOUSEMOVE, MK_LBUTTON, x, y);
    AdoptControlCursor();
}

void FlashWidget::MouseLeave()
{
    Widget::MouseLeave();
    // A point just outside the top left corner lets the control see the pointer leave, so that
    // buttons in the movie can drop their hover state.
    SendMouse(WM_MOUSEMOVE, 0, -1, -1);
    UseArrowCursor();
}

void FlashWidget::UseArrowCursor()
{
    if (gVornAppBase != nullptr)
        gVornAppBase->mOverrideCursor = nullptr;
    if (mWidgetManager != nullptr && mWidgetManager->mApp != nullptr)
        mWidgetManager->mApp->SelectCursor(WidgetAppHooks::CURSOR_POINTER);
}

// Runs after a message was sent, to pick up the cursor that is shown once the control has handled
// it. An arrow gives the cursor back to the application; another shape is kept as the override,
// with the hand selected.
void FlashWidget::AdoptControlCursor()
{
    const Cursor* cursor = Cursor::shown();
    if (cursor == nullptr)
        return;
    if (cursor->kind() == Cursor::Kind::Arrow)
    {
        mControlCursorInUse = false;
        UseArrowCursor();
        return;
    }
    if (gVornAppBase != nullptr)
        gVornAppBase->mOverrideCursor = cursor;
    mControlCursorInUse = true;
    if (mWidgetManager != nullptr && mWidgetManager->mApp != nullptr)
        mWidgetManager->mApp->SelectCursor(WidgetAppHooks::CURSOR_HAND);
}

} // namespace Vorn
