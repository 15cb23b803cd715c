// The command line of VornAppBase: reading the process's, splitting it and
// acting on the framework's switches.

#include "framework/app/VornAppBase.h"

#include "framework/app/CommandLine.h"
#include "platform/system/ProcessCommandLine.h"

namespace Vorn {

// Takes the parameter part of the process's command line, cuts it into name and value pairs and
// hands each pair to the framework's switch handler, with this object as the host. The parsed flag
// is set even when there are no parameters, so it means only that the reading is over.
void VornAppBase::ReadProcessCommandLine()
{
    if (const std::optional<std::string> parameters = CommandLine::ParametersOf(platform::process_command_line()))
        SplitCommandLine(*parameters);
    mCommandLineParsed = true;
}

void VornAppBase::SplitCommandLine(const std::string& parameters)
{
    CommandLine::Split(parameters,
                       [this](const std::string& name, const std::string& value) { HandleCommandOption(name, value); });
}

bool VornAppBase::HandleCommandOption(const std::string& name, const std::string& value)
{
    return CommandLine::HandleFrameworkOption(*this, name, value);
}

std::string VornAppBase::PlaceDemoFile(const std::string& name) const
{
    const auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
    // "C:x.dmo", "/x.dmo" and "../x.dmo" count as placed and stay as they are, while "sub/x.dmo"
    // still goes under the demo folder.
    const bool placed = (name.size() >= 2 && name[1] == ':') || (name.size() >= 3 && isSeparator(name[2])) ||
                        (!name.empty() && isSeparator(name[0]));
    const std::string folder = DemoFolder();
    return placed || folder.empty() ? name : folder + name;
}

} // namespace Vorn
