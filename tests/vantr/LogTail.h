#pragma once

#include <cstddef>
#include <string>

// What the process log receives from now on: the text appended to the log
// file (wherever it was opened) since construction.
class LogTail
{
public:
    LogTail();
    std::string text() const;

private:
    std::string m_path;
    std::size_t m_size = 0;
};
