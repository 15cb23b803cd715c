/*
 * Checks that neither a recording nor its playback logged an error or a warning. A log is cut into
 * lines, a line's prefix decides whether its entry complains, and indented lines go with the entry
 * above them. The recording's log comes in memory in the code page, while the playback's is a
 * UTF-8 file that is converted before it is cut.
 */
#include "CleanLog.h"

#include "GameCopy.h"
#include "RecordedRun.h"

#include "platform/system/CodePage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace maintest {

namespace {

bool complains(const std::string& line)
{
    // "[channel] error: " or "[channel] warning: " (the kind words follow the
    // channel's name, which holds no bracket).
    if (line.empty() || line[0] != '[')
        return false;
    // In "[gui] warning: x" the bracket is at 4 and the kind is compared from 6.
    const std::size_t close = line.find("] ");
    return close != std::string::npos &&
           (line.compare(close + 2, 7, "error: ") == 0 || line.compare(close + 2, 9, "warning: ") == 0);
}

std::string joined(const std::vector<std::string>& entries)
{
    std::string text;
    for (const std::string& entry : entries)
        text += "\n" + entry;
    return text;
}

} // namespace

std::vector<std::string> log_complaints(const std::string& text)
{
    std::vector<std::string> found;
    bool in_complaint = false;
    for (std::size_t at = 0; at < text.size();) {
        // A last line without a newline runs to the end of the text; `at` then passes the size and
        // ends the loop.
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        // in_complaint is true only after a push, so found.back() exists here. An empty line is no
        // continuation: it ends the entry.
        if (!line.empty() && line[0] == ' ') {
            if (in_complaint)
                found.back() += "\n" + line;
            continue;
        }
        in_complaint = complains(line);
        if (in_complaint)
            found.push_back(line);
    }
    return found;
}

bool is_utf8(const std::string& bytes)
{
    // A windows-1251 letter stored as it is decodes to U+FFFD, which no
    // windows-1251 text holds.
    return platform::utf8_to_wide(bytes).find(L'\uFFFD') == std::wstring::npos;
}

void expect_clean_logs(const GameCopy& copy, const RecordedRun& run)
{
    const std::vector<std::string> recorded = log_complaints(run.log);
    EXPECT_TRUE(recorded.empty()) << "the recording logged:" << platform::ansi_to_utf8(joined(recorded));

    const std::string file = testsupport::read_file(copy.file("game.log"));
    // An empty log holds no complaints and would pass the last check unnoticed.
    EXPECT_FALSE(file.empty()) << "the playback wrote no log";
    EXPECT_TRUE(is_utf8(file)) << "the playback's log is not UTF-8";
    const std::vector<std::string> played = log_complaints(platform::utf8_to_ansi(file));
    EXPECT_TRUE(played.empty()) << "the playback logged:" << platform::ansi_to_utf8(joined(played));
}

} // namespace maintest
