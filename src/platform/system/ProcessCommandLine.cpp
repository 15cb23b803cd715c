/*
 * Rebuilds the command line as one string from the zero-separated arguments the kernel keeps for
 * the process.
 */
#include "platform/system/ProcessCommandLine.h"

#include "platform/system/CodePage.h"

#include <fstream>
#include <iterator>

namespace platform {

std::string join_command_line(const std::vector<std::string>& arguments)
{
    std::string line;
    for (const std::string& argument : arguments) {
        // An empty argument adds two quotes, so line is empty only before the first argument.
        if (!line.empty())
            line += ' ';
        if (argument.empty() || argument.find_first_of(" \t") != std::string::npos)
            line += '"' + argument + '"';
        else
            line += argument;
    }
    return line;
}

std::string process_command_line()
{
    // If this cannot be opened, raw stays empty and so does the result.
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::size_t start = 0;
    while (start < raw.size()) {
        // Each argument ends with a zero byte: "a\0\0b\0" gives "a", "" and "b", and the last zero
        // adds no extra argument.
        std::size_t end = raw.find('\0', start);
        if (end == std::string::npos)
            end = raw.size();
        arguments.push_back(utf8_to_ansi(std::string_view(raw).substr(start, end - start)));
        start = end + 1;
    }
    return join_command_line(arguments);
}

} // namespace platform
