// The application's table of in-game dialogs and its way to the system's
// message boxes.
#include "framework/app/VornAppBase.h"

#include "framework/app/util/StringUtils.h"
#include "framework/app/widgets/WidgetManager.h"
#include "platform/system/Clock.h"
#include "platform/files/FileHandle.h"
#include "platform/files/ProgramFolderFiles.h"
#include "platform/window/MessageBox.h"

#include <algorithm>
#include <ctime>

namespace Vorn {

namespace {

// The first line a process writes to "ScrError.txt" starts the file afresh.
bool gScrErrorFirstLine = true;

} // namespace

// The application becomes the dialog's listener here. Nothing owns the returned pointer yet: it
// must go to RegisterDialog, whose map entry takes it over, or be deleted by the caller.
Dialog* VornAppBase::MakeDialog(int dialogId, bool isModal, const std::wstring& caption, const std::wstring& text,
                                const std::wstring& footer, int buttonMode)
{
    auto* dialog = new Dialog(nullptr, nullptr, dialogId, isModal, caption, text, footer, buttonMode);
    dialog->mDialogListener = this;
    return dialog;
}

// Clears the id first, so an older dialog under it is closed before the new one is built. The
// result is owned by mDialogMap, and the caller must not delete it.
Dialog* VornAppBase::ShowDialog(int dialogId, bool isModal, const std::wstring& caption, const std::wstring& text,
                                const std::wstring& footer, int buttonMode)
{
    CloseDialog(dialogId);
    Dialog* dialog = MakeDialog(dialogId, isModal, caption, text, footer, buttonMode);
    RegisterDialog(dialogId, dialog);
    return dialog;
}

// Looks up with find, since operator[] would leave an empty entry for an unknown id and raise
// CountDialogs.
Dialog* VornAppBase::FindDialog(int dialogId)
{
    const auto found = mDialogMap.find(dialogId);
    return found != mDialogMap.end() ? found->second.get() : nullptr;
}

void VornAppBase::RegisterDialog(Dialog* dialog) { RegisterDialog(dialog->mId, dialog); }

// Takes ownership of the dialog and files it under dialogId, which may differ from the dialog's
// own mId. Closing by pointer goes by mId, so a dialog filed under another number has to be closed
// by that number.
void VornAppBase::RegisterDialog(int dialogId, Dialog* dialog)
{
    // Registering the dialog already there must not close and delete it.
    if (FindDialog(dialogId) == dialog)
        return;
    CloseDialog(dialogId);
    // A dialog without a width gets a default place: on an 800 by 600 screen it is 400 wide at x
    // 200, y 120, with the height it prefers at that width.
    if (dialog->mWidth == 0)
    {
        const int width = mWidth / 2;
        const int height = dialog->PreferredHeight(width);
        dialog->Resize((mWidth - width) / 2, mHeight / 5, width, height);
    }
    mDialogMap[dialogId].reset(dialog);
    mDialogList.push_back(dialog);
    mWidgetManager->AddChild(dialog);
    if (dialog->IsModal())
    {
        mWidgetManager->PushModalBase(dialog);
        ModalOpen();
    }
}

bool VornAppBase::CloseDialog(Dialog* dialog) { return CloseDialog(dialog->mId); }

bool VornAppBase::CloseDialog(int dialogId) { return CloseDialog(dialogId, true, true); }

// Returns false for an unknown id. The entry leaves the map before the widget manager is called,
// so a nested close of the same id finds nothing and cannot free the dialog twice.
bool VornAppBase::CloseDialog(int dialogId, bool removeWidget, bool deleteWidget)
{
    const auto found = mDialogMap.find(dialogId);
    if (found == mDialogMap.end())
        return false;
    std::unique_ptr<Dialog> dialog = std::move(found->second);
    mDialogMap.erase(found);
    mDialogList.remove(dialog.get());
    // Deleting implies removing, even when removeWidget is false: the manager must not keep a
    // pointer to a widget about to be freed.
    if (removeWidget || deleteWidget)
        mWidgetManager->RemoveChild(dialog.get());
    if (dialog->IsModal())
    {
        // Undoes RegisterDialog in reverse order, while the dialog is still alive for both calls.
        ModalClose();
        mWidgetManager->PopModalBase(dialog.get());
    }
    // The dialog may be the very widget whose button handler is running, so
    // it lives until the current pump step is over.
    if (deleteWidget)
        DeferDelete(std::shared_ptr<Dialog>(std::move(dialog)));
    else
        static_cast<void>(dialog.release()); // the caller has it back
    return true;
}

int VornAppBase::CountDialogs() { return static_cast<int>(mDialogMap.size()); }

// In screen saver mode no box appears: the text goes to the log and the caller gets IDOK, whatever
// buttons the flags asked for.
int VornAppBase::SystemMessageBox(const std::wstring& text, const std::wstring& caption, unsigned flags)
{
    if (mScreenSaverMode)
    {
        LogScrError(NarrowString(text));
        return platform::IDOK;
    }
    // The two popup calls must stay paired around the box, which holds up this function until it
    // is answered.
    EnterSystemPopup();
    const int answer = platform::message_box(mMainWindow.get(), std::wstring_view(text), caption, flags);
    LeaveSystemPopup();
    return answer;
}

int VornAppBase::SystemMessageBox(const std::string& text, const std::string& caption, unsigned flags)
{
    if (mScreenSaverMode)
    {
        LogScrError(text);
        return platform::IDOK;
    }
    EnterSystemPopup();
    const int answer = platform::message_box(mMainWindow.get(), std::string_view(text), caption, flags);
    LeaveSystemPopup();
    return answer;
}

void VornAppBase::ErrorMessageBox(const std::string& text)
{
    if (mScreenSaverMode)
    {
        LogScrError(text);
        return;
    }
    EnterSystemPopup();
    // During shutdown the box is left out, but the popup calls still run as a pair.
    if (!mShutdown)
        platform::message_box(mMainWindow.get(), std::string_view(text),
                              NarrowString(LookupText(FrameworkTexts::FATAL_ERROR)), platform::MB_ICONERROR);
    LeaveSystemPopup();
}

void VornAppBase::LogScrError(const std::string& text)
{
    const int mode = platform::open_mode::kOut | platform::open_mode::kBinary |
                     (gScrErrorFirstLine ? platform::open_mode::kTrunc : platform::open_mode::kApp);
    gScrErrorFirstLine = false;
    platform::FileHandle file;
    if (!file.open(platform::ProgramFolderFiles::process().written_path("ScrError.txt"), mode))
        return;
    // A logged line ends with the local time and the millisecond clock, as in "text 09:05:07
    // 123456". If the local time cannot be had, it reads 00:00:00.
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    const std::string line =
        text + FormatString(" %02d:%02d:%02d %u\n", local != nullptr ? local->tm_hour : 0,
                            local != nullptr ? local->tm_min : 0, local != nullptr ? local->tm_sec : 0,
                            platform::time_get_time());
    size_t written = 0;
    file.write(line.data(), line.size(), written);
}

} // namespace Vorn
