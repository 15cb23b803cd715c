// The two windows of the demo playback controls, made of the framework's
// own widgets: the marker list and the jump to a typed time, each in a
// titled frame over the game.

#include "framework/app/VornAppBase.h"

#include "framework/app/widgets/ButtonWidget.h"
#include "framework/app/widgets/EditListener.h"
#include "framework/app/widgets/EditWidget.h"
#include "framework/app/widgets/ListListener.h"
#include "framework/app/widgets/ListWidget.h"
#include "framework/app/widgets/WidgetInput.h"
#include "framework/app/util/StringUtils.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/app/widgets/WindowFrame.h"
#include "platform/system/Clock.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

namespace Vorn {

using namespace platform;

namespace {

// Shows two small modal windows over the game, a list of the markers still ahead and a field for a
// time, and turns the answer into a new playback target. Each window is built from widgets on the
// stack, with an answer object whose listener calls raise a done flag. RunDemoControlWindow runs
// its own message loop until that flag, a close message or the program's shutdown ends it. The
// target is set only after the loop, so closing a window without a choice changes nothing.
constexpr int kControlId = 100;
constexpr int kOkId = 1;
constexpr int kCancelId = 2;
constexpr int kLineHeight = 16;

// A double click on an entry chooses it.
class MarkerListAnswer : public ListListener
{
public:
    bool mDone = false;
    // Stays -1 until an entry is double-clicked, which is how ShowMarkerList tells a choice from a
    // closed window.
    int mChosenLine = -1;
    void ListLineClicked(int, int lineIndex, int clickCount) override
    {
        if (clickCount == 2 && lineIndex >= 0) {
            mChosenLine = lineIndex;
            mDone = true;
        }
    }
};

// Ok (or Enter in the field) takes the text; Cancel leaves it.
class JumpTimeAnswer : public EditListener, public ButtonListener
{
public:
    bool mDone = false;
    bool mAccepted = false;
    void TextEntered(int, const std::wstring&) override { Finish(true); }
    // Any button other than Ok counts as a refusal.
    void ButtonClicked(int id) override { Finish(id == kOkId); }

private:
    void Finish(bool accepted)
    {
        mAccepted = accepted;
        mDone = true;
    }
};

} // namespace

// The done flag is taken by reference because it changes during the loop, when a routed message
// reaches the caller's listener. The root and focus widgets remain the caller's and must outlive
// this call.
void VornAppBase::RunDemoControlWindow(Widget& root, Widget& focus, const bool& done)
{
    mWidgetManager->AddChild(&root);
    mWidgetManager->PushModalBase(&root);
    mWidgetManager->SetFocus(&focus);
    bool closed = false;
    while (!done && !closed && !mShutdown) {
        WindowMessage message;
        while (!closed && peek_message(message)) {
            // Messages for other windows get the system's default treatment, so those windows go
            // on responding while the main one is busy here.
            if (message.window == nullptr || message.window != mMainWindow.get()) {
                default_window_proc(message);
                continue;
            }
            if (WidgetInput::Route(*mWidgetManager, message))
                continue;
            if (message.message == WM_CLOSE)
                closed = true; // closes this window, not the program
            else
                default_window_proc(message);
        }
        // Tested again after the messages, so a finished window is not drawn once more.
        if (done || closed)
            break;
        mWidgetManager->MarkDirty();
        DrawFrame();
        // Gives the processor away between frames; without it the loop would spin while waiting
        // for input.
        sleep_ms(10);
    }
    // The root lives on the caller's stack, so the manager must let go of it before this returns.
    mWidgetManager->PopModalBase(&root);
    mWidgetManager->RemoveChild(&root);
    // The time spent here is no game time.
    ResetClock();
}

void VornAppBase::ShowMarkerList()
{
    const std::vector<std::pair<std::wstring, int>> entries = DemoMarkerEntries();
    MarkerListAnswer answer;
    ListWidget list(kControlId, nullptr, &answer);
    list.mItemHeight = kLineHeight;
    for (const auto& entry : entries)
        list.AddLine(entry.first, false);
    WindowFrame window(L"Marker List");
    window.Resize(18, 16, 350, WindowFrame::kTitleHeight + 325);
    list.Resize(10, WindowFrame::kTitleHeight + 10, 330, 305);
    window.AddChild(&list);
    RunDemoControlWindow(window, list, answer.mDone);
    window.RemoveChild(&list);
    // The line number is used directly as the index into the entries, so the list has to keep the
    // order in which they were added.
    if (answer.mChosenLine >= 0 && answer.mChosenLine < static_cast<int>(entries.size()))
        JumpToDemoMarker(entries[answer.mChosenLine].second);
}

void VornAppBase::ShowJumpToTime()
{
    JumpTimeAnswer answer;
    WindowFrame window(L"Jump To Time");
    window.Resize(18, 16, 350, WindowFrame::kTitleHeight + 82);
    EditWidget field(kControlId, &answer);
    field.SetEditText(WidenString(StoredDemoJumpTime()), true);
    field.mAnchor = 0; // all of it selected
    field.mCursor = static_cast<int>(field.mText.size());
    field.Resize(9, WindowFrame::kTitleHeight + 8, 332, 24);
    ButtonWidget ok(kOkId, &answer);
    ok.mLabel = L"Ok";
    ok.Resize(52, WindowFrame::kTitleHeight + 40, 105, 24);
    ButtonWidget cancel(kCancelId, &answer);
    cancel.mLabel = L"Cancel";
    cancel.Resize(175, WindowFrame::kTitleHeight + 40, 105, 24);
    for (Widget* child : {static_cast<Widget*>(&field), static_cast<Widget*>(&ok), static_cast<Widget*>(&cancel)})
        window.AddChild(child);

    RunDemoControlWindow(window, field, answer.mDone);
    // These widgets are declared after the window and therefore destroyed before it; taking them
    // out first leaves it no pointers to dead children.
    for (Widget* child : {static_cast<Widget*>(&field), static_cast<Widget*>(&ok), static_cast<Widget*>(&cancel)})
        window.RemoveChild(child);
    // Only an accepted time is stored and jumped to; after Cancel or a close, the stored one
    // remains for the next opening.
    if (answer.mAccepted)
        JumpToDemoTime(NarrowString(field.mText));
}

} // namespace Vorn
