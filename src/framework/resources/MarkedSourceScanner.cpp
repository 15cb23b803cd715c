/*
 * Walks C++ source character by character, tracking strings and comments so that marked uses
 * inside them are ignored. For each use in code the handler gets the line number and the text
 * after the parenthesis, and its false ends the scan. The state carries over from line to line,
 * because block comments and backslash continuations span them. The result is an empty string on
 * success, otherwise a message with file and line.
 */
#include "framework/resources/MarkedSourceScanner.h"

namespace Vorn {

namespace {

enum class State
{
    Code,
    String,      // inside a double-quoted literal
    LineComment, // after two slashes
    BlockComment,
};

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The parenthesis at `i` opens a marked use.
bool IsMarkerAt(std::string_view line, size_t i)
{
    // The character before M must exist and not be a letter: "=M(5)" counts, "FORM(5)" does not,
    // and neither does an M that opens the line. The digit form below follows the same rule.
    if (i >= 2 && line[i - 1] == 'M' && !IsLetter(line[i - 2]))
        return true;
    return i >= 3 && line[i - 1] >= '1' && line[i - 1] <= '9' && line[i - 2] == 'M' && !IsLetter(line[i - 3]);
}

std::string Error(std::string_view fileName, int line, std::string_view what)
{
    return "ERROR in " + std::string(fileName) + " on line " + std::to_string(line) + std::string(what);
}

} // namespace

std::string MarkedSourceScanner::Scan(std::string_view fileName, std::string_view source, const UseHandler& onUse)
{
    State state = State::Code;
    bool escaped = false;     // the string's last character was an escaping backslash
    bool continued = false;   // the line comment goes on to the next line
    int lineNumber = 0;
    size_t start = 0;
    while (start < source.size())
    {
        size_t end = source.find('\n', start);
        if (end == std::string_view::npos)
            end = source.size();
        const std::string_view line = source.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // A line comment ends with its line unless that line closed with a backslash.
        if (state == State::LineComment && !continued)
            state = State::Code;
        char previous = 0;
        for (size_t i = 0; i < line.size(); ++i)
        {
            const char c = line[i];
            switch (state)
            {
            case State::String:
                if (c == '"' && !escaped)
                    state = State::Code;
                // A backslash that is itself escaped does not escape the next character, so the
                // quote after a double backslash closes the string.
                escaped = c == '\\' && !escaped;
                break;
            case State::LineComment:
                break;
            case State::BlockComment:
                if (previous == '*' && c == '/')
                {
                    state = State::Code;
                    // Cleared so that the closing slash cannot pair with a following slash or star
                    // to open another comment.
                    previous = 0;
                    continue;
                }
                break;
            case State::Code:
                if (c == '"')
                {
                    state = State::String;
                    escaped = false;
                }
                else if (previous == '/' && (c == '/' || c == '*'))
                {
                    state = c == '/' ? State::LineComment : State::BlockComment;
                    previous = 0;
                    continue;
                }
                else if (c == '(' && IsMarkerAt(line, i) && !onUse(lineNumber, line.substr(i + 1)))
                    return Error(fileName, lineNumber, ".  Parsing Error.");
                break;
            }
            previous = c;
        }
        // A string may go on to the next line only when the line ends in an escaping backslash.
        if (state == State::String && !escaped)
            return Error(fileName, lineNumber, ": Error parsing quotes");
        escaped = false;
        continued = state == State::LineComment && !line.empty() && line.back() == '\\';
    }
    // Reached when the source ends right after such a continued line.
    if (state == State::String)
        return Error(fileName, lineNumber, ": Error parsing quotes");
    if (state == State::LineComment && continued)
        return Error(fileName, lineNumber, ": Error parsing c++ comment");
    if (state == State::BlockComment)
        return Error(fileName, lineNumber, ": Error parsing c comment");
    return "";
}

} // namespace Vorn
