/*
 * Checks what a reported failure leaves in the log and shows in message boxes, and how the pressed
 * button decides what happens next. ScriptedBoxes records the box requests and feeds back prepared
 * answers, while ProcessLog gives the text logged since it was made. The order of the two matters,
 * because ScriptedBoxes writes log entries of its own. The dialog switch, its hooks and the
 * answerer outlast a single call, so the tests undo them, except in the child process that aborts.
 */
#include "vantr/Expect.h"
#include "vantr/FailureReport.h"
#include "vantr/LogChannel.h"
#include "vantr/LogFileBuf.h"
#include "vantr/LogStream.h"
#include "vantr/Throw.h"

#include "platform/files/Folders.h"
#include "platform/window/MessageBox.h"
#include "support/ProcessLog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using testsupport::ProcessLog;

// Answers message boxes in place of a person and keeps what they showed.
class ScriptedBoxes
{
public:
    // Answers are used up from the front, one for a box; once none is left, IDOK is given. The
    // installed function holds this, so the object must stay in place until its destructor
    // restores the previous answerer.
    explicit ScriptedBoxes(std::vector<int> answers) : m_answers(std::move(answers))
    {
        // The process log must exist before a box reads its last lines.
        vantr::LogChannel::unnamed_info().entry() << "\xC4\xE0" << std::endl;  // "Да"
        vantr::LogChannel::unnamed_info().entry() << "boxes follow" << std::endl;
        m_previous = platform::set_message_box_answerer([this](const platform::MessageBoxRequest& box) {
            shown.push_back(box);
            const int answer = m_answers.empty() ? platform::IDOK : m_answers.front();
            if (!m_answers.empty())
                m_answers.erase(m_answers.begin());
            // Runs after the request is stored and its answer taken, so a box opened from here
            // would get the next answer.
            if (on_box)
                on_box();
            return answer;
        });
    }
    ~ScriptedBoxes() { platform::set_message_box_answerer(m_previous); }

    std::vector<platform::MessageBoxRequest> shown;
    std::function<void()> on_box;

private:
    std::vector<int> m_answers;
    platform::MessageBoxAnswerer m_previous;
};

// As wide as the 19 characters of the prefix; the assertion prefix has the same width, so both
// kinds of entry share this indent.
const std::string kIndent(19, ' ');  // "[exception] error: "

TEST(FailureReport, WithoutDialogOneEntryAndNoBox)
{
    ScriptedBoxes boxes({});
    // Made after boxes, so the entries that boxes writes do not show up in added().
    ProcessLog log;
    EXPECT_FALSE(vantr::report_failure({"a.cpp", 7, "f"}, std::runtime_error("Cannot open x.xml")));
    // With no file and no function the place line is still written, with nothing but its indent.
    EXPECT_FALSE(vantr::report_failure({"", 0, ""}, std::logic_error("no place")));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(log.added(), "[exception] error: std::runtime_error\n" + kIndent + "    a.cpp(7) : f : \n" +
                               kIndent + "    Cannot open x.xml\n"
                               "[exception] error: std::logic_error\n" + kIndent + "    \n" +
                               kIndent + "    no place\n");
}

TEST(FailureReport, PlaceTextNamesTheFunctionByItsQualifiedName)
{
    // The return type, the arguments and what follows them are dropped. Spaces and commas inside
    // angle brackets must not split the name, as in the std::pair<int, int> return type, and the
    // first brackets of operator() belong to the name. The lambda's text stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"static void* vantr::Allocator::allocate(std::size_t)", "a.cpp(25) : vantr::Allocator::allocate : "},
        {"vantr::io::Stream::throw_failure_", "a.cpp(25) : vantr::io::Stream::throw_failure_ : "},
        {"std::pair<int, int> ns::f(int, std::map<int, int>) const", "a.cpp(25) : ns::f : "},
        {"void ns::g(T) [with T = std::pair<int, int>]", "a.cpp(25) : ns::g : "},
        {"void Functor::operator()(int) &&", "a.cpp(25) : Functor::operator() : "},
        {"main()::<lambda()>", "a.cpp(25) : main()::<lambda()> : "},
        {"", "a.cpp(25) : "},
    };
    for (const auto& [function, text] : cases)
        EXPECT_EQ(vantr::place_text({"a.cpp", 25, function}), text);
    // Without a file the line number is dropped too, and null pointers count as empty texts.
    EXPECT_EQ(vantr::place_text({"", 0, "f"}), "f : ");
    EXPECT_EQ(vantr::place_text({nullptr, 0, nullptr}), "");
}

TEST(FailureReport, ThrowOperationsReportBeforeThrowing)
{
    ProcessLog log;
    EXPECT_THROW(VANTR_THROW_DOMAIN_ERROR("Wrong task_list_type: x"), std::domain_error);
    const std::string added = log.added();
    EXPECT_EQ(added.rfind("[exception] error: std::domain_error\n", 0), 0u) << added;
    // The place is checked in pieces, because the path and the spelling of the unnamed namespace
    // depend on the build.
    EXPECT_NE(added.find("FailureReportTest.cpp("), std::string::npos) << added;
    EXPECT_NE(added.find("::FailureReport_ThrowOperationsReportBeforeThrowing_Test::TestBody : \n"),
              std::string::npos)
        << added;
    EXPECT_NE(added.find("    Wrong task_list_type: x\n"), std::string::npos) << added;
}

TEST(FailureReport, DialogAnswersDecideBreakContinueAndNesting)
{
    vantr::set_assertion_dialog(true);
    // The answers go to the two reports and the outer assertion: Ignore gives false, to go on, and
    // Retry gives true, to break. The inner assertion takes none: raised while a box is open, it
    // is just logged, so four failures show three boxes.
    ScriptedBoxes boxes({platform::IDIGNORE, platform::IDRETRY, platform::IDIGNORE});
    EXPECT_FALSE(vantr::report_failure({"a.cpp", 7, "f"}, std::runtime_error("first")));
    EXPECT_TRUE(vantr::report_failure({"a.cpp", 7, "f"}, std::runtime_error("second")));

    ProcessLog log;
    boxes.on_box = [] {
        EXPECT_EQ(vantr::show_assertion_message({"b.cpp", 9, "g"}, "inner"), vantr::AssertionAnswer::Continue);
    };
    EXPECT_EQ(vantr::show_assertion_message({"a.cpp", 7, "f"}, "outer"), vantr::AssertionAnswer::Continue);
    // Switched off before the ASSERT below, which would leave the test on failure with the dialog
    // still on.
    vantr::set_assertion_dialog(false);

    ASSERT_EQ(boxes.shown.size(), 3u);
    const platform::MessageBoxRequest& box = boxes.shown[0];
    EXPECT_EQ(box.caption, "Assertion failed!");
    EXPECT_EQ(box.flags & (platform::MB_TYPEMASK | platform::MB_DEFMASK),
              platform::MB_ABORTRETRYIGNORE | platform::MB_DEFBUTTON2);
    EXPECT_EQ(box.text.rfind("first\n\nRecent log entries (\"", 0), 0u) << box.text;
    EXPECT_NE(box.text.find("boxes follow\n"), std::string::npos) << box.text;
    // The log file holds UTF-8 and is read back as the program's own text:
    // the box shows what was logged (its request is UTF-8).
    EXPECT_NE(box.text.find("[] \u0414\u0430\n"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("File:     a.cpp\nLine:     7\nFunction: f\n\nPress 'Abort'  to stop program "
                            "execution\nPress 'Retry'  to debug program\nPress 'Ignore' to continue program "
                            "execution\n"),
              std::string::npos)
        << box.text;
    EXPECT_EQ(log.added(), "[assertion] error: Nested failed assertion: \n" + kIndent + "    b.cpp(9) : g : inner\n");
}

TEST(FailureReport, QuitMessageSurvivesTheAssertionBox)
{
    std::vector<std::string> events;
    // A quit message still in the queue would end the box's own message loop. So the hooks take it
    // out before the box and post it again afterwards with the same code, here 3.
    vantr::set_assertion_dialog_hooks({nullptr,
                                       [&] {
                                           events.push_back("take");
                                           return std::optional<int>(3);
                                       },
                                       [&](int code) { events.push_back("post " + std::to_string(code)); }});
    ScriptedBoxes boxes({platform::IDIGNORE});
    boxes.on_box = [&] { events.push_back("box"); };
    vantr::show_assertion_message({"a.cpp", 1, "f"}, "x");
    // The hooks refer to the local events, so they must be gone before the test returns.
    vantr::set_assertion_dialog_hooks({});
    EXPECT_EQ(events, (std::vector<std::string>{"take", "box", "post 3"}));
}

// The abort's crash dump goes to the current folder: the child ends in one
// of the test's own.
TEST(FailureReport, AbortAnswerEndsTheProcess)
{
    const testsupport::TempDir folder;
    // The block runs in a child process, so its dialog switch and answerer need no resetting. If
    // the folder cannot be changed, the child exits with 2 instead of dying by SIGABRT, and the
    // test fails.
    EXPECT_EXIT(
        {
            if (!platform::set_current_folder(folder.path().string()))
                std::_Exit(2);
            vantr::set_assertion_dialog(true);
            platform::set_message_box_answerer([](const platform::MessageBoxRequest&) { return platform::IDABORT; });
            vantr::report_failure({"a.cpp", 1, "f"}, std::runtime_error("fatal"));
        },
        ::testing::KilledBySignal(SIGABRT), "");
}

TEST(ErrorBox, ButtonsAndAnswers)
{
    struct Case
    {
        int buttons;
        unsigned box;
        int pressed;
        int answer;
    };
    // A single button of whatever kind becomes a plain OK box that answers kBoxOk. Abort with
    // Retry uses a Retry/Cancel box, where Cancel means Abort. 7 asks for Abort, Retry and Ignore
    // together, with the second button, Retry, as the default.
    const Case cases[] = {
        {vantr::kBoxOk, platform::MB_OK, platform::IDOK, vantr::kBoxOk},
        {vantr::kBoxAbort, platform::MB_OK, platform::IDOK, vantr::kBoxOk},
        {vantr::kBoxRetry, platform::MB_OK, platform::IDOK, vantr::kBoxOk},
        {vantr::kBoxAbort | vantr::kBoxRetry, platform::MB_RETRYCANCEL, platform::IDCANCEL, vantr::kBoxAbort},
        {vantr::kBoxAbort | vantr::kBoxRetry, platform::MB_RETRYCANCEL, platform::IDRETRY, vantr::kBoxRetry},
        {7, platform::MB_ABORTRETRYIGNORE | platform::MB_DEFBUTTON2, platform::IDIGNORE, vantr::kBoxIgnore},
        {7, platform::MB_ABORTRETRYIGNORE | platform::MB_DEFBUTTON2, platform::IDABORT, vantr::kBoxAbort},
    };
    for (const Case& test : cases) {
        ScriptedBoxes boxes({test.pressed});
        EXPECT_EQ(vantr::report_error("text", "caption", test.buttons, nullptr, "extra"), test.answer);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].flags & (platform::MB_TYPEMASK | platform::MB_DEFMASK), test.box) << test.buttons;
        EXPECT_EQ(boxes.shown[0].flags & platform::MB_ICONMASK, platform::MB_ICONERROR);
        EXPECT_EQ(boxes.shown[0].caption, "caption");
        const std::string& text = boxes.shown[0].text;
        EXPECT_EQ(text.rfind("text\n\n", 0), 0u);
        EXPECT_EQ(text.substr(text.size() - 7), "\n\nextra") << text;
    }

    ScriptedBoxes boxes({});
    // With a null caption the box is titled with the exception's class name.
    vantr::report_error(std::out_of_range("index"), 0, nullptr, nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "std::out_of_range");
    EXPECT_EQ(boxes.shown[0].text.rfind("index\n\n", 0), 0u);
}

TEST(ErrorBox, RecentLogLines)
{
    auto numbered = [](int count) {
        std::string text;
        for (int i = 1; i <= count; ++i)
            text += "line " + std::to_string(i) + "\n";
        return text;
    };
    EXPECT_EQ(vantr::recent_log_lines(""), "");
    EXPECT_EQ(vantr::recent_log_lines(numbered(3)), numbered(3));
    // Empty lines are left out, and a missing newline at the end is added.
    EXPECT_EQ(vantr::recent_log_lines("a\n\nb"), "a\nb\n");
    // At most nine lines are kept: of 20, those from 12 to 20.
    std::string last_nine;
    for (int i = 12; i <= 20; ++i)
        last_nine += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(vantr::recent_log_lines(numbered(20)), last_nine);

    // A long line is cut and the lines after it still count as the recent ones.
    const std::string long_line(300, 'x');
    std::string eight;
    for (int i = 13; i <= 20; ++i)
        eight += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(vantr::recent_log_lines(numbered(12) + long_line + "\n" + numbered(20).substr(numbered(12).size())),
              std::string(258, 'x') + "\n" + eight);
}

TEST(Expect, FalseConditionLogsItsTextAndGoesOn)
{
    ProcessLog log;
    const int* player = nullptr;
    int fallbacks = 0;
    if (!VANTR_EXPECT(player))
        ++fallbacks;
    // The macro yields the value of its condition. This one holds and must log nothing, so the log
    // below has just the entry for player.
    EXPECT_TRUE(VANTR_EXPECT(fallbacks == 1));
    EXPECT_EQ(fallbacks, 1);
    EXPECT_EQ(log.added(), "[] error: EXPECT: player\n");
}

} // namespace
