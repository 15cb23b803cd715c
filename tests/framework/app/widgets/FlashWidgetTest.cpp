/*
 * Runs a FlashWidget against the platform's movie player on a clock that only the test moves, so
 * frames, commands and the end of a movie come at exact times. Most tests go through the manager:
 * Updates advances the clock and steps the widget, the widget drives its control, and the
 * control's commands return to the listener, where Heard keeps them as text. The last tests leave
 * the player out. They hide the control's library, or call the widget's site and its event sink
 * directly, as a control would.
 */
#include "framework/app/widgets/ControlSite.h"
#include "framework/app/widgets/FlashEventListener.h"
#include "framework/app/widgets/FlashSink.h"
#include "framework/app/widgets/FlashWidget.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/movie/MovieModule.h"
#include "platform/movie/MoviePlayer.h"
#include "platform/system/FakeClock.h"
#include "platform/system/LibraryLoader.h"
#include "platform/window/Cursor.h"

#include "StdWidgetTestKit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace Vorn;
using stdwidgettest::Screen;

namespace {

const std::string kLogo = VANTREL_DEMO_DATA "/movies/logo.movie";   // 10 frames a second, 5 frames
const std::string kIntro = VANTREL_DEMO_DATA "/movies/intro.movie"; // compressed, 20 a second, 4 frames

// Movie ends and commands go into one list as text, so a comparison also catches calls that are
// extra, repeated or out of order.
class Heard : public FlashEventListener
{
public:
    void MovieFinished(int id) override { events.push_back("finished " + std::to_string(id)); }
    void MovieCommand(int id, const std::string& command, const std::string& arguments) override
    {
        events.push_back(std::to_string(id) + " " + command + "(" + arguments + ")");
    }
    std::vector<std::string> events;
};

// The screen as a display's is: opaque black, so that pictures land on it unblended.
void Opaque(Screen& screen)
{
    std::fill(screen.mImage.GetBits(), screen.mImage.GetBits() + 320 * 240, 0xFF000000u);
    screen.mImage.BitsChanged();
    screen.mImage.SetImageMode(false, false);
}

// A widget at (10, 10), 50 x 40, in a manager, on a clock that moves only
// when the test moves it.
class FlashWidgetTest : public ::testing::Test
{
protected:
    // Declared first, so the fake clock is in place before the screen and the widget are built and
    // goes away after them.
    platform::FakeClock mClock{1000000};
    Screen mScreen;
    Heard mHeard;
    FlashWidget mFlash{7, &mHeard};

    void SetUp() override
    {
        Opaque(mScreen);
        mFlash.Resize(10, 10, 50, 40);
        mScreen.mManager.AddChild(&mFlash);
    }
    // The shown cursor is shared by the whole process. A hand left over from one test would look
    // like the control's own cursor to the next.
    void TearDown() override { platform::Cursor::show(&platform::Cursor::system(platform::Cursor::Kind::Arrow)); }

    // Updates, each after `ms` milliseconds.
    void Updates(int count, uint32_t ms)
    {
        for (int i = 0; i < count; ++i) {
            mClock.advance_ms(ms);
            mScreen.Steps(1);
        }
    }
    // Usable only while the widget has a control and it is the platform's player; with none, the
    // cast gives null and the dereference is undefined.
    platform::MoviePlayer& Player() { return *dynamic_cast<platform::MoviePlayer*>(mFlash.GetControl()); }
};

// Frames are shown in time (one every 100 ms): frame 2's command comes once
// 200 ms have passed, the last frame's at 400 ms, and when the last frame's
// time is over the movie is finished, once.
TEST_F(FlashWidgetTest, AMoviePlaysInTimeSendsItsCommandsAndFinishes)
{
    ASSERT_TRUE(mFlash.PlayMovie(kLogo));
    EXPECT_EQ(mFlash.mState, FlashWidget::STATE_PLAYING);
    EXPECT_EQ(Player().movie()->background, 0x14283Cu);
    // Three updates reach 150 ms, still within frame 1, and the fourth reaches 200.
    Updates(3, 50);
    EXPECT_TRUE(mHeard.events.empty());
    Updates(1, 50);
    EXPECT_EQ(mHeard.events, std::vector<std::string>{"7 logo_shown(1)"});
    Updates(4, 50);
    EXPECT_EQ(mHeard.events, (std::vector<std::string>{"7 logo_shown(1)", "7 logo_done()"}));
    // The last frame has only just begun at 400 ms and stays up until 500, so its command and the
    // end of the movie are 100 ms apart.
    EXPECT_EQ(mFlash.mState, FlashWidget::STATE_PLAYING);
    Updates(2, 50);
    EXPECT_EQ(mFlash.mState, FlashWidget::STATE_FINISHED);
    // Another 250 ms after the end must not report it again.
    Updates(5, 50);
    EXPECT_EQ(mHeard.events, (std::vector<std::string>{"7 logo_shown(1)", "7 logo_done()", "finished 7"}));
}

TEST_F(FlashWidgetTest, ACompressedMovieRunsOnlyItsCommandAddresses)
{
    ASSERT_TRUE(mFlash.PlayMovie(kIntro));
    // 250 ms in steps of half a frame; the four frames of 50 ms are over after 200. The list is
    // compared whole, so anything else the movie sent on would fail here.
    Updates(10, 25);
    EXPECT_EQ(mHeard.events, (std::vector<std::string>{"7 step(one)", "7 step(two)", "finished 7"}));
}

// Pauses nest: the movie stands still until the last resume, and goes on
// from where it stood.
TEST_F(FlashWidgetTest, NestedPausesHoldTheMovieUntilTheLastResume)
{
    ASSERT_TRUE(mFlash.PlayMovie(kLogo));
    // Half a frame is played before the pause, and it must still count afterwards.
    Updates(1, 50);
    mFlash.PauseMovie();
    mFlash.PauseMovie();
    EXPECT_EQ(mFlash.mState, FlashWidget::STATE_STOPPED);
    Updates(20, 500);
    // One of two pauses is given back, so another ten seconds of clock time must pass without the
    // movie leaving frame 0.
    mFlash.ResumeMovie();
    EXPECT_EQ(mFlash.mState, FlashWidget::STATE_STOPPED);
    Updates(20, 500);
    EXPECT_TRUE(mHeard.events.empty());
    EXPECT_EQ(Player().frame(), 0);
    mFlash.ResumeMovie();
    EXPECT_EQ(mFlash.mState, FlashWidget::STATE_PLAYING);
    // 50 ms before the pause and 150 after it make 200, the time of frame 2. Had the pause
    // counted, the movie would be over.
    Updates(3, 50);
    EXPECT_EQ(mHeard.events, std::vector<std::string>{"7 logo_shown(1)"});
}

// While the application is inactive the widget holds exactly one pause; no
// MovieFinished comes for it.
TEST_F(FlashWidgetTest, AnInactiveApplicationPausesTheMovieOnce)
{
    ASSERT_TRUE(mFlash.PlayMovie(kLogo));
    mScreen.mManager.AppLostFocus();
    // The widget notices the lost focus during an update. Doing that with no time passing keeps
    // the movie from playing on before it is paused.
    Updates(1, 0);
    Updates(30, 500);
    // Thirty more inactive updates have run, so a pause taken in each of them would show here as a
    // larger count.
    EXPECT_EQ(mFlash.mPauseCount, 1);
    EXPECT_EQ(mFlash.mState, FlashWidget::STATE_STOPPED);
    EXPECT_TRUE(mHeard.events.empty());
    mScreen.mManager.AppGotFocus();
    // Again an update without time, which gives the pause back before the clock moves on. The
    // twelve updates after it cover 600 ms, more than the 500 the movie lasts.
    Updates(1, 0);
    EXPECT_EQ(mFlash.mPauseCount, 0);
    EXPECT_FALSE(mFlash.mPausedForInactivity);
    Updates(12, 50);
    EXPECT_EQ(mHeard.events, (std::vector<std::string>{"7 logo_shown(1)", "7 logo_done()", "finished 7"}));

    mFlash.mPauseWhenInactive = false;
    mScreen.mManager.AppLostFocus();
    // With the option off the same loss of focus must not touch the pause count.
    Updates(1, 50);
    EXPECT_EQ(mFlash.mPauseCount, 0);
}

// A resume plays only a movie there is: a widget given none stays stopped
// and reports no end.
TEST_F(FlashWidgetTest, AnInactiveSpellBeforeAnyMovieReportsNothing)
{
    mScreen.mManager.AppLostFocus();
    Updates(2, 50);
    mScreen.mManager.AppGotFocus();
    Updates(5, 50);
    // The inactive spell took a pause and gave it back. That resume must not set the playing
    // state, or the next update would find nothing running and report an end.
    EXPECT_EQ(mFlash.mState, FlashWidget::STATE_STOPPED);
    EXPECT_TRUE(mHeard.events.empty());
}

// A movie started while paused is not played: it is over at the next
// update, without a MovieFinished, and stays over when resumed.
TEST_F(FlashWidgetTest, AMovieStartedWhilePausedEndsWithoutTellingTheListener)
{
    mFlash.PauseMovie();
    ASSERT_TRUE(mFlash.PlayMovie(kLogo));
    // PlayMovie sets the playing state even with a pause outstanding but does not start the
    // control. The update that follows finds the control not playing and takes the movie as over.
    EXPECT_EQ(mFlash.mState, FlashWidget::STATE_PLAYING);
    Updates(1, 50);
    EXPECT_EQ(mFlash.mState, FlashWidget::STATE_FINISHED);
    mFlash.ResumeMovie();
    Updates(20, 50);
    EXPECT_EQ(mFlash.mState, FlashWidget::STATE_FINISHED);
    EXPECT_TRUE(mHeard.events.empty());
}

TEST_F(FlashWidgetTest, AMissingOrDamagedMovieFinishesAtOnce)
{
    testsupport::TempDir folder;
    // The first 20 bytes of a real movie: the file opens, but its content breaks off.
    testsupport::write_file(folder.path() / "cut.movie", testsupport::read_file(kLogo).substr(0, 20));
    for (const std::string& name : {folder.file("missing.movie"), folder.file("cut.movie")}) {
        // A fresh widget for each name, so the state left by the first failure cannot pass for the
        // second one's.
        FlashWidget flash(3, &mHeard);
        mHeard.events.clear();
        EXPECT_FALSE(flash.PlayMovie(name)) << name;
        EXPECT_EQ(flash.mState, FlashWidget::STATE_STOPPED);
    }
}

// The left button and the mouse's moves reach the control at the widget's
// place; the right button does not; leaving sends (-1, -1) and restores
// the arrow. Over the widget the control's cursor is taken up.
TEST_F(FlashWidgetTest, TheMouseIsForwardedAndLeavingRestoresTheArrow)
{
    ASSERT_TRUE(mFlash.PlayMovie(kLogo));
    mScreen.mManager.HandleMouseMove(30, 25);
    // Positions reach the control relative to the widget: (30, 25) less the widget's corner at
    // (10, 10) is (20, 15).
    EXPECT_EQ(std::pair(Player().pointer_x(), Player().pointer_y()), std::pair(20, 15));
    // The right button is given as a negative click count. The left one, below, is positive.
    mScreen.mManager.HandleMouseDown(30, 25, -1);
    EXPECT_FALSE(Player().button_down()) << "the right button stays with the widget";
    mScreen.mManager.HandleMouseUp(30, 25, -1);
    mScreen.mManager.HandleMouseDown(30, 25, 1);
    EXPECT_TRUE(Player().button_down());
    // The manager turns a move with the button held into a drag, and that path has to forward the
    // position too: 34 - 10 = 24 and 28 - 10 = 18.
    mScreen.mManager.HandleMouseMove(34, 28);
    EXPECT_EQ(std::pair(Player().pointer_x(), Player().pointer_y()), std::pair(24, 18));
    EXPECT_TRUE(Player().button_down()) << "a drag with the left button held";
    mScreen.mManager.HandleMouseUp(34, 28, 1);
    EXPECT_FALSE(Player().button_down());

    // The control shows its own cursor: the widget takes it up.
    platform::Cursor::show(&platform::Cursor::system(platform::Cursor::Kind::Hand));
    mScreen.mManager.HandleMouseMove(35, 28);
    EXPECT_TRUE(mFlash.mControlCursorInUse);
    EXPECT_EQ(mScreen.mApp.Last(), WidgetAppHooks::CURSOR_HAND);

    mScreen.mManager.HandleMouseMove(200, 200);
    EXPECT_EQ(std::pair(Player().pointer_x(), Player().pointer_y()), std::pair(-1, -1));
    EXPECT_EQ(mScreen.mApp.Last(), WidgetAppHooks::CURSOR_POINTER);
}

// The background goes under the movie; the control draws within the area it
// asked to redraw only (a control drawn opaque fills it with the movie's
// background colour).
TEST_F(FlashWidgetTest, TheControlDrawsOverTheBackgroundWithinTheDirtyArea)
{
    MemoryImage stripes;
    stripes.Create(20, 40);
    std::fill(stripes.GetBits(), stripes.GetBits() + 20 * 40, 0xFFFF0000u);
    stripes.BitsChanged();
    mFlash.mBackgroundColor = Color(0, 0, 200);
    mFlash.mBackgroundImage = &stripes;
    // Only the left 10 of the image's 20 columns are used. The pixel at x = 12 is column 2 of the
    // widget and shows the image; x = 25 is column 15 and shows the colour, 200 being 0xC8. The
    // movie is drawn transparent at first, so both can be seen through it.
    mFlash.mBackgroundRect = Rect(0, 0, 10, 40);
    ASSERT_TRUE(mFlash.PlayMovie(kLogo));
    EXPECT_EQ(mScreen.PixelAfterPaint(12, 20), 0xFF0000u) << "the image's part";
    EXPECT_EQ(mScreen.Pixel(25, 20), 0x0000C8u) << "the colour";
    EXPECT_EQ(mScreen.Pixel(5, 5), 0u) << "outside the widget";

    mFlash.GetControl()->put_WMode(L"Opaque");
    // The area covers x 40 to 49 and y 30 to 39. Of the points read below, (45, 35) lies inside
    // it, while (39, 35) and (50, 40) lie just outside but still on the widget, so a control
    // drawing past its area would be caught.
    mFlash.mDirtyRect = IntRect(40, 30, 10, 10);  // parent coordinates
    // The render flag tells the widget that the control has something to draw, and MarkDirty gets
    // the widget painted at all.
    mFlash.mNeedsRender = true;
    mFlash.MarkDirty();
    EXPECT_EQ(mScreen.PixelAfterPaint(45, 35), 0x14283Cu);
    EXPECT_EQ(mScreen.Pixel(25, 20), 0x0000C8u);
    EXPECT_EQ(mScreen.Pixel(39, 35), 0x0000C8u);
    EXPECT_EQ(mScreen.Pixel(50, 40), 0x0000C8u);
}

// Each new frame asks for a redraw of the whole widget.
TEST_F(FlashWidgetTest, NewFramesAskForARedraw)
{
    ASSERT_TRUE(mFlash.PlayMovie(kLogo));
    // The first paint clears the flag, so the one seen after the update can only come from the new
    // frame.
    mScreen.mManager.PaintDirtyWidgets();
    EXPECT_FALSE(mFlash.mNeedsRender);
    // 150 ms goes past the first frame change at 100. The dirty rectangle is in the parent's
    // coordinates, so it starts at the widget's own 10.
    Updates(1, 150);
    EXPECT_TRUE(mFlash.mNeedsRender);
    EXPECT_EQ(mFlash.mDirtyRect.mX, 10);
    EXPECT_EQ(mFlash.mDirtyRect.mWidth, 50);
}

// Without the control's library the widget keeps to its background.
TEST(FlashWidget, WithoutTheControlItDrawsOnlyItsBackground)
{
    platform::register_movie_module();
    // Hiding works for the whole process, so it has to be undone at the end, or later tests would
    // find no control.
    platform::set_module_hidden("flash.ocx", true);
    Screen screen;
    Opaque(screen);
    {
        // The inner block keeps the widget's entire life within the time the library is hidden.
        FlashWidget flash(0, nullptr);
        flash.Resize(10, 10, 50, 40);
        screen.mManager.AddChild(&flash);
        EXPECT_EQ(flash.GetControl(), nullptr);
        EXPECT_FALSE(flash.PlayMovie(kLogo));
        EXPECT_EQ(flash.mState, FlashWidget::STATE_STOPPED);
        flash.mBackgroundColor = Color(0, 0, 200);
        screen.Steps(1);
        // With no control to forward to, the mouse events must pass through the widget without
        // using a null pointer.
        screen.Click(30, 30);
        EXPECT_EQ(screen.PixelAfterPaint(30, 30), 0x0000C8u);
        // The screen outlives the widget, so the manager has to let go of it before the block
        // ends.
        screen.mManager.RemoveChild(&flash);
    }
    platform::set_module_hidden("flash.ocx", false);
}

TEST(FlashWidget, TheSiteAnswersTheControl)
{
    using namespace platform;
    FlashWidget flash(0, nullptr);
    flash.Resize(4, 6, 30, 20);
    // The site counts its references and deletes itself at the last Release. The test takes one
    // reference of its own here and gives it back at the end.
    auto* site = new ControlSite(flash);
    site->AddRef();
    MovieSite& inPlace = *site;
    void* found = nullptr;
    for (MovieInterface id : {MovieInterface::Unknown, MovieInterface::OleWindow, MovieInterface::OleInPlaceSite,
                              MovieInterface::OleInPlaceSiteEx, MovieInterface::OleInPlaceSiteWindowless,
                              MovieInterface::ShockwaveFlashEvents}) {
        ASSERT_EQ(inPlace.QueryInterface(id, &found), S_OK);
        // QueryInterface hands out a void pointer, and the site has several base classes that may
        // start at different addresses. The comparison therefore casts to MovieSite first.
        EXPECT_EQ(found, static_cast<MovieSite*>(site));
        // A successful query adds a reference, and giving it back each time keeps the count level.
        inPlace.Release();
    }
    ASSERT_EQ(inPlace.QueryInterface(MovieInterface::OleClientSite, &found), S_OK);
    // The client interface is kept in its own variable because found is passed to the next query.
    // Its reference is held until the end of the test.
    auto* client = static_cast<MovieClientSite*>(found);
    EXPECT_EQ(inPlace.QueryInterface(MovieInterface::OleInPlaceFrame, &found), E_NOTIMPL);

    void* none = &found;
    // The control is hosted without a window, so there is no handle to hand out.
    EXPECT_EQ(inPlace.GetWindow(&none), E_FAIL);
    bool noRedraw = false;
    // Calls that need nothing from the widget still answer S_OK, so a control that checks the
    // result can go on.
    for (MovieResult result : {inPlace.ContextSensitiveHelp(true), inPlace.CanInPlaceActivate(),
                               inPlace.OnInPlaceActivate(), inPlace.OnUIActivate(), inPlace.Scroll(1, 1),
                               inPlace.OnUIDeactivate(false), inPlace.OnInPlaceDeactivate(), inPlace.DiscardUndoState(),
                               inPlace.DeactivateAndUndo(), inPlace.OnPosRectChange({}),
                               inPlace.OnInPlaceActivateEx(noRedraw, 0), inPlace.OnInPlaceDeactivateEx(true),
                               inPlace.CanWindowlessActivate(), inPlace.GetFocus(), inPlace.SetFocus(true),
                               inPlace.ScrollRect(1, 1, {}, {}), client->SaveObject()})
        EXPECT_EQ(result, S_OK);
    intptr_t result = 0;
    // S_FALSE declines without failing: the site takes neither activation, mouse capture nor
    // window messages.
    for (MovieResult answer : {inPlace.RequestUIActivate(), inPlace.GetCapture(), inPlace.SetCapture(true),
                               inPlace.OnDefWindowMessage(0x200, 0, 0, result)})
        EXPECT_EQ(answer, S_FALSE);
    EXPECT_EQ(inPlace.GetDC(nullptr, 0, &none), E_INVALIDARG);
    EXPECT_EQ(inPlace.ReleaseDC(nullptr), E_INVALIDARG);
    MovieRect rect{1, 2, 3, 4};
    EXPECT_EQ(inPlace.AdjustRect(&rect), S_OK);
    EXPECT_EQ(inPlace.AdjustRect(nullptr), E_INVALIDARG);
    EXPECT_EQ(client->GetMoniker(&none), E_NOTIMPL);
    EXPECT_EQ(client->GetContainer(&none), E_NOINTERFACE);
    EXPECT_EQ(client->ShowObject(), E_NOTIMPL);
    EXPECT_EQ(client->OnShowWindow(true), E_NOTIMPL);
    EXPECT_EQ(client->RequestNewObjectLayout(), E_NOTIMPL);

    // Both pointers start out non-null and the count starts at 9, so the checks below prove that
    // the call really writes its results.
    MovieUnknown* frame = &inPlace;
    MovieUnknown* document = &inPlace;
    MovieRect position, clip;
    MovieFrameInfo info;
    info.accelerator_count = 9;
    EXPECT_EQ(inPlace.GetWindowContext(&frame, &document, position, clip, info), S_OK);
    EXPECT_EQ(frame, nullptr);
    EXPECT_EQ(document, nullptr);
    EXPECT_EQ(position.left, 4);
    // The rectangle is given as edges: the widget's y of 6 plus its height of 20 makes the bottom
    // 26.
    EXPECT_EQ(clip.bottom, 26);
    EXPECT_EQ(info.accelerator_count, 0u);
    EXPECT_EQ(info.size, sizeof(MovieFrameInfo));

    // A rectangle while nothing waits to be drawn; then the union; none: all of it.
    flash.mNeedsRender = false;
    // MovieRect holds left, top, right and bottom, while the widget keeps position and size: 10,
    // 10, 14, 12 becomes a 4 by 2 area at (10, 10).
    const MovieRect first{10, 10, 14, 12};
    const MovieRect second{20, 5, 22, 30};
    EXPECT_EQ(inPlace.InvalidateRect(&first, false), S_OK);
    EXPECT_EQ(std::vector<int>({flash.mDirtyRect.mX, flash.mDirtyRect.mY, flash.mDirtyRect.mWidth,
                                flash.mDirtyRect.mHeight}),
              std::vector<int>({10, 10, 4, 2}));
    EXPECT_TRUE(flash.mNeedsRender);
    // The first area has not been drawn yet, so the two are joined: left 10, top 5, right 22 and
    // bottom 30 give 12 by 25.
    inPlace.InvalidateRect(&second, false);
    EXPECT_EQ(std::vector<int>({flash.mDirtyRect.mX, flash.mDirtyRect.mY, flash.mDirtyRect.mWidth,
                                flash.mDirtyRect.mHeight}),
              std::vector<int>({10, 5, 12, 25}));
    inPlace.InvalidateRect(nullptr, false);
    EXPECT_EQ(flash.mDirtyRect.mWidth, 30);
    // Emptied so that the full height can only come from InvalidateRgn, which names no area and so
    // means the whole widget.
    flash.mDirtyRect = IntRect();
    EXPECT_EQ(inPlace.InvalidateRgn(false), S_OK);
    EXPECT_EQ(flash.mDirtyRect.mHeight, 20);

    // Gives back the reference from the query, then the test's own. Neither pointer may be used
    // after that, and flash is still alive while the site goes.
    client->Release();
    site->Release();
}

TEST(FlashWidget, TheSinkTurnsCommandsIntoTheListenersCalls)
{
    using namespace platform;
    Heard heard;
    FlashWidget flash(5, &heard);
    auto* sink = new FlashSink(flash);
    // Counted like the site: the test's reference keeps the sink alive between the calls, and the
    // Release at the end gives it back.
    sink->AddRef();
    const MovieVariant text{MovieVariant::Type::String, 0, L"go"};
    const MovieVariant more{MovieVariant::Type::String, 0, L"now"};
    const MovieVariant number{MovieVariant::Type::Number, 4, L""};
    EXPECT_EQ(sink->Invoke(MovieEvents::kFSCommand, {text, more}), S_OK);
    // A command needs two strings. One with a number as its argument, or with no argument, is
    // answered S_OK but not passed on, so the listener hears only the first of the three.
    EXPECT_EQ(sink->Invoke(MovieEvents::kFSCommand, {text, number}), S_OK);
    EXPECT_EQ(sink->Invoke(MovieEvents::kFSCommand, {text}), S_OK);
    EXPECT_EQ(sink->Invoke(MovieEvents::kReadyStateChange, {number}), S_OK);
    EXPECT_EQ(sink->Invoke(MovieEvents::kOnProgress, {number}), S_OK);
    // An event number the sink does not know gets an error, unlike the two known events above,
    // which are accepted and ignored.
    EXPECT_EQ(sink->Invoke(77, {}), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(heard.events, std::vector<std::string>{"5 go(now)"});
    uint32_t count = 0;
    void* none = nullptr;
    std::vector<int32_t> ids;
    // The sink is called by event number only, so it offers no type information and no lookup of
    // names.
    EXPECT_EQ(sink->GetTypeInfoCount(count), E_NOTIMPL);
    EXPECT_EQ(sink->GetTypeInfo(0, &none), E_NOTIMPL);
    EXPECT_EQ(sink->GetIDsOfNames({L"x"}, ids), E_NOTIMPL);
    EXPECT_EQ(sink->QueryInterface(MovieInterface::ViewObject, &none), E_NOTIMPL);
    sink->Release();
}

} // namespace
