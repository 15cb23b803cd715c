/*
 * Tests how VornAppBase places, replaces, closes and deletes dialogs, and how it shows or logs
 * message boxes. DialogApp overrides the dialog factory, so ShowDialog yields dialogs that set a
 * flag in a map owned by the fixture when they die. Closing takes a dialog out of the
 * application's records at once, but the delete waits for ProcessDeferredDeletes, which the tests
 * call by hand where the main loop would. Message boxes go to an answerer that a test installs and
 * TearDown removes.
 */
#include "framework/app/VornAppBase.h"

#include "framework/app/widgets/WidgetManager.h"
#include "platform/window/MessageBox.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace Vorn;

namespace {

// A dialog that says when it is deleted.
class WatchedDialog : public Dialog
{
public:
    WatchedDialog(int id, bool isModal, bool& deleted, int buttonMode)
        : Dialog(nullptr, nullptr, id, isModal, L"Caption", L"Text", L"", buttonMode), mDeleted(deleted)
    {
    }
    ~WatchedDialog() override { mDeleted = true; }

    // Refers to an entry of the fixture's std::map. Map entries don't move when others are added,
    // so the reference stays good while more dialogs are made.
    bool& mDeleted;
};

// An application of 1024 x 768 that makes watched dialogs and records its hooks.
class DialogApp : public VornAppBase
{
public:
    // `deleted` outlives the application, which deletes the dialogs left open.
    explicit DialogApp(std::map<int, bool>& deleted) : mDeleted(deleted)
    {
        mWidth = 1024;
        mHeight = 768;
    }

    // Looking up the id creates its flag as false if it is new. The flag belongs to the id and not
    // to the dialog, so two dialogs shown under one id share it. The caption and text passed in
    // are ignored.
    Dialog* MakeDialog(int dialogId, bool isModal, const std::wstring&, const std::wstring&, const std::wstring&,
                       int buttonMode) override
    {
        auto* dialog = new WatchedDialog(dialogId, isModal, mDeleted[dialogId], buttonMode);
        dialog->mDialogListener = this;
        return dialog;
    }
    void ModalOpen() override { mLog += "open "; }
    void ModalClose() override { mLog += "close "; }
    // The id is the dialog's own id plus 2000, so taking 2000 off gives the dialog to close. The
    // deleted flag is read straight after closing, while the dialog's own ButtonPressed is still
    // running further up the stack.
    void ButtonPressed(int id) override
    {
        mLog += "pressed " + std::to_string(id) + " ";
        if (mCloseFromHandler)
        {
            CloseDialog(id - 2000);
            mDeletedInsideHandler = mDeleted[id - 2000];
        }
    }

    std::map<int, bool>& mDeleted;
    std::string mLog;
    bool mCloseFromHandler = false;
    bool mDeletedInsideHandler = false;
};

class VornAppBaseDialogsTest : public ::testing::Test
{
protected:
    // Installed answerers capture locals of the test body by reference, so none may remain for the
    // next test. TearDown also runs when an ASSERT has ended the body early.
    void TearDown() override { platform::set_message_box_answerer({}); }

    // Must stay declared before m_app. Members are destroyed in reverse order, and dialogs still
    // open set their flags here while the application deletes them.
    std::map<int, bool> m_deleted;
    DialogApp m_app{m_deleted};
};

TEST_F(VornAppBaseDialogsTest, AnUnsizedDialogIsCentredInTheUpperPart)
{
    // The dialog gets half the width of 1024, and x follows as (1024 - 512) / 2 = 256. The height
    // is what the dialog itself prefers at that width.
    Dialog* dialog = m_app.ShowDialog(5, false, L"Caption", L"Text", L"", Dialog::BUTTONS_OK_CANCEL);
    EXPECT_EQ(dialog->mX, 256);
    EXPECT_EQ(dialog->mY, 153);
    EXPECT_EQ(dialog->mWidth, 512);
    EXPECT_EQ(dialog->mHeight, dialog->PreferredHeight(512));
    EXPECT_TRUE(m_app.mWidgetManager->HasChild(dialog));
    EXPECT_EQ(m_app.FindDialog(5), dialog);

    // A dialog that has a size keeps it.
    auto* sized = new Dialog(nullptr, nullptr, 6, false, L"", L"", L"", Dialog::BUTTONS_NONE);
    // The size is set before registering, which is what keeps RegisterDialog from placing the
    // dialog itself. The test doesn't delete this dialog, as the application does that for those
    // left open.
    sized->Resize(10, 20, 30, 40);
    m_app.RegisterDialog(sized);
    EXPECT_EQ(sized->GetRect(), IntRect(10, 20, 30, 40));
    EXPECT_EQ(m_app.CountDialogs(), 2);
}

// The id lookup and the dialog list must both end up with the second dialog only. The first leaves
// the widget manager at once, but is still alive until the deferred deletes run.
TEST_F(VornAppBaseDialogsTest, ShowingAnIdInUseReplacesTheDialog)
{
    Dialog* first = m_app.ShowDialog(5, false, L"", L"", L"", Dialog::BUTTONS_NONE);
    Dialog* second = m_app.ShowDialog(5, false, L"", L"", L"", Dialog::BUTTONS_NONE);
    EXPECT_EQ(m_app.CountDialogs(), 1);
    EXPECT_EQ(m_app.FindDialog(5), second);
    EXPECT_EQ(m_app.mDialogList.size(), 1u);
    EXPECT_FALSE(m_app.mWidgetManager->HasChild(first));
    EXPECT_FALSE(m_app.mDeleted[5]); // the first one goes after the pump step
    m_app.ProcessDeferredDeletes();
    // The deferred delete must take the first dialog and not the one now using the same id.
    EXPECT_TRUE(m_app.mWidgetManager->HasChild(second));

    // Registering the same dialog again keeps it.
    m_app.RegisterDialog(second);
    // Replacing by id must notice that old and new are the same object, or the dialog would be
    // closed and queued for deletion while still in use.
    EXPECT_EQ(m_app.FindDialog(5), second);
    EXPECT_TRUE(m_app.mWidgetManager->HasChild(second));
}

// A modal dialog becomes the manager's base modal widget, and closing it clears that again. The
// open and close hooks each run once.
TEST_F(VornAppBaseDialogsTest, ModalDialogsBlockWhatLiesBelowUntilClosed)
{
    Dialog* dialog = m_app.ShowDialog(7, true, L"", L"", L"", Dialog::BUTTONS_YES_NO);
    EXPECT_EQ(m_app.mWidgetManager->mBaseModalWidget, dialog);
    EXPECT_EQ(m_app.mLog, "open ");
    EXPECT_TRUE(m_app.CloseDialog(dialog));
    EXPECT_EQ(m_app.mWidgetManager->mBaseModalWidget, nullptr);
    EXPECT_EQ(m_app.mLog, "open close ");
    EXPECT_EQ(m_app.CountDialogs(), 0);
    EXPECT_TRUE(m_app.mDialogList.empty());
}

TEST_F(VornAppBaseDialogsTest, ClosingAnUnknownIdChangesNothing)
{
    m_app.ShowDialog(1, false, L"", L"", L"", Dialog::BUTTONS_NONE);
    EXPECT_FALSE(m_app.CloseDialog(2));
    EXPECT_EQ(m_app.CountDialogs(), 1);
}

// The press goes from the dialog to the application, which closes that same dialog before the call
// returns. Deleting it right there would leave the dialog's method running on a dead object, so
// the delete has to wait.
TEST_F(VornAppBaseDialogsTest, ADialogClosedFromItsOwnButtonLivesUntilThePumpStepEnds)
{
    Dialog* dialog = m_app.ShowDialog(3, false, L"", L"", L"", Dialog::BUTTONS_YES_NO);
    m_app.mCloseFromHandler = true;
    dialog->ButtonPressed(Dialog::ID_YES); // reported to the application as 2003
    EXPECT_EQ(m_app.mLog, "pressed 2003 ");
    EXPECT_FALSE(m_app.mDeletedInsideHandler);
    EXPECT_EQ(m_app.CountDialogs(), 0);
    EXPECT_FALSE(m_app.mDeleted[3]);
    m_app.ProcessDeferredDeletes();
    EXPECT_TRUE(m_app.mDeleted[3]);
}

TEST_F(VornAppBaseDialogsTest, ClosingWithoutDeletingHandsTheDialogBack)
{
    Dialog* dialog = m_app.ShowDialog(4, false, L"", L"", L"", Dialog::BUTTONS_NONE);
    // With both flags false the application only forgets the dialog: it stays in the widget
    // manager and is not queued for deletion.
    EXPECT_TRUE(m_app.CloseDialog(4, false, false));
    m_app.ProcessDeferredDeletes();
    EXPECT_FALSE(m_app.mDeleted[4]);
    EXPECT_TRUE(m_app.mWidgetManager->HasChild(dialog)); // left where it was
    // The dialog now belongs to the test, which takes it out of the manager first so that no
    // pointer to a deleted widget stays there.
    m_app.mWidgetManager->RemoveChild(dialog);
    delete dialog;
    EXPECT_TRUE(m_app.mDeleted[4]);
}

TEST_F(VornAppBaseDialogsTest, MessageBoxesShowTextAndCaptionAndAnswerTheButton)
{
    std::vector<platform::MessageBoxRequest> shown;
    // Keeps a copy of each request and answers No, so the test can also see that the button
    // pressed is what SystemMessageBox returns.
    platform::set_message_box_answerer([&](const platform::MessageBoxRequest& request) {
        shown.push_back(request);
        return platform::IDNO;
    });
    // Both calls carry the same letter, once as wide U+0437 and once as the narrow byte e7. Both
    // must reach the box as the UTF-8 pair d0 b7.
    EXPECT_EQ(m_app.SystemMessageBox(L"Keep \u0437?", L"Question", platform::MB_YESNO), platform::IDNO);
    EXPECT_EQ(m_app.SystemMessageBox(std::string("Report \xe7"), std::string("Dev"), 0u), platform::IDNO);
    m_app.ErrorMessageBox(std::string("Cannot open data"));
    // Until this text is stored, an error box is titled "FATAL ERROR". From here on the stored
    // text is the title, for narrow and wide messages alike.
    m_app.StoreText("FATAL_ERROR", L"\u041e\u0448\u0438\u0431\u043a\u0430");
    m_app.ErrorMessageBox(std::string("Again"));
    m_app.ErrorMessageBox(std::wstring(L"\u041d\u0435\u0442 data"));

    // Stops the test on a wrong count, since the checks below index all five entries.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].text, "Keep \xd0\xb7?");
    EXPECT_EQ(shown[0].caption, "Question");
    EXPECT_EQ(shown[0].flags, platform::MB_YESNO);
    EXPECT_EQ(shown[1].text, "Report \xd0\xb7");
    EXPECT_EQ(shown[2].caption, "FATAL ERROR");
    EXPECT_EQ(shown[2].flags, platform::MB_ICONERROR);
    EXPECT_EQ(shown[3].caption, "\xd0\x9e\xd1\x88\xd0\xb8\xd0\xb1\xd0\xba\xd0\xb0");
    // Wide text reaches the box as it is, whatever the narrow code page holds.
    EXPECT_EQ(shown[4].text, "\xd0\x9d\xd0\xb5\xd1\x82 data");
    EXPECT_EQ(shown[4].caption, shown[3].caption);
    EXPECT_EQ(shown[4].flags, platform::MB_ICONERROR);
}

TEST_F(VornAppBaseDialogsTest, NoErrorBoxOnceShutDown)
{
    int boxes = 0;
    // Counts the call and then returns IDOK through the comma operator.
    platform::set_message_box_answerer([&](const platform::MessageBoxRequest&) { return ++boxes, platform::IDOK; });
    m_app.ShutdownApp();
    m_app.ErrorMessageBox(std::string("late"));
    m_app.ErrorMessageBox(std::wstring(L"late"));
    EXPECT_EQ(boxes, 0);
}

// Screen-saver mode shows nothing and keeps the texts in "ScrError.txt" of
// the current folder; the first text of the process starts the file afresh.
TEST_F(VornAppBaseDialogsTest, ScreenSaverModeLogsInsteadOfShowing)
{
    testsupport::TempDir folder;
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    // Old content that must be gone afterwards. Since only the first text of a process clears the
    // file, this relies on no earlier test in the same process having logged one.
    testsupport::write_file(folder.path() / "ScrError.txt", "from an earlier run\n");
    int boxes = 0;
    platform::set_message_box_answerer([&](const platform::MessageBoxRequest&) { return ++boxes, platform::IDNO; });

    m_app.mScreenSaverMode = true;
    // The answerer would say No, so an OK here comes from the application itself, without a box.
    EXPECT_EQ(m_app.SystemMessageBox(L"first", L"c", platform::MB_YESNO), platform::IDOK);
    EXPECT_EQ(m_app.SystemMessageBox(std::string("second"), std::string("c"), 0u), platform::IDOK);
    m_app.ErrorMessageBox(std::string("third"));
    m_app.ErrorMessageBox(std::wstring(L"fourth \u0437"));
    const std::string log = testsupport::read_file(folder.path() / "ScrError.txt");
    // Goes back before the checks, because a failed ASSERT returns early and would leave the
    // process inside a folder that is about to be removed.
    std::filesystem::current_path(saved);

    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(log.find("earlier"), std::string::npos);
    // Returns the log from the text up to the end of its line, or an empty string if the text is
    // not there.
    const auto lineOf = [&log](const std::string& text) {
        const size_t at = log.find(text + " ");
        return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
    };
    for (const char* text : {"first", "second", "third", "fourth \xe7"})
    {
        SCOPED_TRACE(text);
        const std::string line = lineOf(text);
        ASSERT_FALSE(line.empty());
        // "<text> hh:mm:ss <ticks>"
        const std::string rest = line.substr(std::string(text).size() + 1);
        // The shortest valid rest has 10 characters, as in "12:34:56 7": eight for the time, a
        // space and one digit. This check also makes the fixed positions below valid to read.
        ASSERT_GE(rest.size(), 10u);
        EXPECT_EQ(rest[2], ':');
        EXPECT_EQ(rest[5], ':');
        EXPECT_EQ(rest[8], ' ');
        EXPECT_NE(rest.find_first_of("0123456789", 9), std::string::npos);
    }
    EXPECT_LT(log.find("first"), log.find("second"));
    EXPECT_LT(log.find("second"), log.find("third"));
    EXPECT_LT(log.find("third"), log.find("fourth"));
}

} // namespace
