#pragma once

#include "platform/system/CodePage.h"
#include "support/TempDir.h"
#include "vantr/LogFileBuf.h"
#include "vantr/LogStream.h"

#include <string>

namespace testsupport {

// What the process log gains from construction on, in the program's own
// windows-1251 text (the file holds UTF-8).
class ProcessLog
{
public:
    ProcessLog() { m_start = text().size(); }
    std::string added() const { return text().substr(m_start); }
    // How often `line` appears in what was added.
    std::size_t count(const std::string& line) const
    {
        const std::string grown = added();
        std::size_t found = 0;
        for (std::size_t at = grown.find(line); at != std::string::npos; at = grown.find(line, at + 1))
            ++found;
        return found;
    }

private:
    static std::string text()
    {
        vantr::LogStream& stream = *vantr::LogStream::process();
        stream.flush();
        return platform::utf8_to_ansi(read_file(stream.buffer().opened_path()));
    }
    std::size_t m_start;
};

} // namespace testsupport
