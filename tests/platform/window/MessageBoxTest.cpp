/*
 * Tests message boxes without a person to click them. With no answerer installed, message_box()
 * returns the default button that the flags select; with one installed, the request goes to it and
 * its answer is returned. ScriptedBoxes installs such an answerer for as long as it lives and
 * keeps every request for inspection.
 */
#include "platform/window/MessageBox.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace platform;

namespace {

// Installs an answerer that records every box and answers `answer`.
class ScriptedBoxes
{
public:
    explicit ScriptedBoxes(int answer)
    {
        // The answerer holds `this`, so the object must stay where it is while installed. The one
        // it replaces is kept for the destructor.
        previous_ = set_message_box_answerer([this, answer](const MessageBoxRequest& request) {
            shown.push_back(request);
            return answer;
        });
    }
    ~ScriptedBoxes() { set_message_box_answerer(previous_); }

    std::vector<MessageBoxRequest> shown;

private:
    MessageBoxAnswerer previous_;
};

} // namespace

TEST(MessageBox, UnansweredBoxesTakeTheirDefaultButton)
{
    struct Case { unsigned flags; int answer; };
    // MB_DEFBUTTON2 and MB_DEFBUTTON3 count buttons from the left: the second of Abort, Retry,
    // Ignore is Retry. Icon and window flags do not affect the choice.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION, IDOK},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2 | MB_ICONERROR | MB_TOPMOST | MB_SETFOREGROUND, IDRETRY},
        {MB_ABORTRETRYIGNORE, IDABORT},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
        {MB_YESNO | MB_DEFBUTTON3, IDYES},  // no third button: the first one
        {0xF, IDOK},                        // an unknown style is an OK box
    };
    for (const auto& c : cases) {
        EXPECT_EQ(default_message_box_answer(c.flags), c.answer) << std::hex << c.flags;
        EXPECT_EQ(message_box(nullptr, "Text", "Caption", c.flags), c.answer) << std::hex << c.flags;
    }
}

TEST(MessageBox, ScriptedAnswerSeesTheBoxInUtf8)
{
    ScriptedBoxes boxes(IDIGNORE);
    const unsigned flags = MB_ABORTRETRYIGNORE | MB_DEFBUTTON2 | MB_ICONERROR;
    EXPECT_EQ(message_box(nullptr, "Caf\xE9 \xC6", "Assertion failed!", flags), IDIGNORE);
    // The box has only an OK button, yet IDIGNORE comes back: a scripted answer is not checked
    // against the buttons.
    EXPECT_EQ(message_box(nullptr, L"\u0416 wide", L"Caption \u00e9", MB_OK), IDIGNORE);

    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, "Caf\xD0\xB9 \xD0\x96");  // windows-1251 letters
    EXPECT_EQ(boxes.shown[0].caption, "Assertion failed!");
    EXPECT_EQ(boxes.shown[0].flags, flags);
    EXPECT_EQ(boxes.shown[0].owner, nullptr);
    EXPECT_EQ(boxes.shown[1].text, "\xD0\x96 wide");
    EXPECT_EQ(boxes.shown[1].caption, "Caption \xC3\xA9");
}

TEST(MessageBox, HeadlessWindowStillGetsAnAnswer)
{
    Window window("Owner", 64, 48);
    EXPECT_EQ(message_box(&window, "No screen to show this on", "Headless", MB_YESNO | MB_DEFBUTTON2), IDNO);
    // Installed only now, so the box above was answered by its default button even though it has
    // an owner.
    ScriptedBoxes boxes(IDYES);
    EXPECT_EQ(message_box(&window, "Scripted", "Headless", MB_YESNO), IDYES);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].owner, &window);
}
