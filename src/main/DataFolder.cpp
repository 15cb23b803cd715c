/*
 * Brings a folder path to one spelling, with lower case, forward slashes, a closing slash and
 * parent steps folded, working on the text alone. A path starting with a dot is first put under
 * the current folder.
 */
#include "DataFolder.h"

#include "platform/files/Folders.h"

#include <algorithm>
#include <cctype>

namespace {

// Removes every "segment/../" from the left; a ".." segment, a "." that
// starts the text and an empty one stay, and a drive prefix loses only the
// "/..".
void remove_parent_steps(std::string& text)
{
    std::size_t from = 0;
    while (true) {
        const std::size_t step = text.find("/..", from);
        if (step == std::string::npos)
            return;
        const std::size_t after = step + 3;
        // A name that merely begins with two dots, as in "/..data", is not a parent step.
        if (after < text.size() && text[after] != '/') {
            from = after;
            continue;
        }
        const std::size_t previous = step == 0 ? std::string::npos : text.rfind('/', step - 1);
        const std::size_t start = previous == std::string::npos ? 0 : previous + 1;
        const std::string segment = text.substr(start, step - start);
        const std::size_t end = std::min(after + 1, text.size());
        if (segment.empty() || segment == ".." || (segment == "." && start == 0)) {
            from = after;
        } else if (start == 0 && segment.back() == ':') {
            // "c:/../maps/" becomes "c:/maps/".
            text.erase(step, 3);
            from = step;
        } else {
            text.erase(start, end - start);
            // Resumes at the slash before the removed segment, because the next ".." may now
            // follow it: "a/b/../../c/" becomes "a/../c/" and then "c/".
            from = start == 0 ? 0 : start - 1;
        }
    }
}

} // namespace

std::string DataFolder::normalise(const std::string& given)
{
    if (given.empty())
        return given;
    std::string text = given.front() == '.' ? platform::current_folder() + "/" + given : given;
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c == '\\' ? '/' : static_cast<char>(std::tolower(c)); });
    if (text.back() != '/')
        text += '/';
    remove_parent_steps(text);
    // A path that folds away entirely, such as "a/..", becomes ".", without a closing slash.
    return text.empty() ? "." : text;
}
