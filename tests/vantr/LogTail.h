#pragma once

#include <string>
#include <vector>

// What the process log receives from now on: the text appended to the log
// file (wherever it was opened) since construction.
class LogTail
{
public:
    LogTail();
    std::string text() const;

private:
    std::vector<std::pair<std::string, std::size_t>> m_marks;
};
