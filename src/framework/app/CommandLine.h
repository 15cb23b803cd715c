#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Vorn {

class CommandLineHost;

// The framework's command line: cutting off the program name, splitting the
// rest into name/value parameters and acting on the framework's switches
// ("-play", "-record", "-fastforward", "-demofile", "-recnum", "-playnum",
// "-crash", "-screensaver", "-changedir"). The application object's
// ReadProcessCommandLine, SplitCommandLine and HandleCommandOption call these.
class CommandLine
{
public:
    // Exit code of a process given a parameter nobody knows.
    static constexpr int kInvalidParameterExitCode = 2;

    using OptionHandler = std::function<void(const std::string& name, const std::string& value)>;

    // The text after the program name (quoted or not) and the blank that
    // follows it; none when there is no such blank or the quote is not closed.
    static std::optional<std::string> ParametersOf(std::string_view commandLine);

    // Calls `handle` for every parameter, left to right. A blank outside
    // quotes and a closing quote end a parameter, '=' (inside quotes too)
    // starts its value; quotes and the '=' are not kept. A parameter with an
    // empty name is not handed on and keeps collecting.
    static void Split(std::string_view text, const OptionHandler& handle);

    // Acts on one of the framework's switches and answers true. Demo file
    // names go where the host places them; numbered demos are also looked
    // for there. Any other
    // name shows "Invalid command line parameter: " and the name in an error
    // box and ends the process with kInvalidParameterExitCode; so does
    // "-changedir" with a folder that does not exist.
    static bool HandleFrameworkOption(CommandLineHost& host, const std::string& name, const std::string& value);

private:
    [[noreturn]] static void RefuseParameter(CommandLineHost& host, const std::string& what);
};

} // namespace Vorn
