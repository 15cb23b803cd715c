/*
 * Turns a raw command line into calls on the host. ParametersOf drops the program name, Split cuts
 * the rest into name and value pairs for a handler, and HandleFrameworkOption acts on one pair. A
 * name it does not know ends the process, so a caller with switches of its own must test for those
 * first.
 */
#include "framework/app/CommandLine.h"

#include "framework/app/CommandLineHost.h"
#include "framework/app/report/CrashReporter.h"
#include "framework/app/demo/FindDemoFileNumber.h"
#include "framework/app/FrameworkText.h"
#include "framework/app/util/StringUtils.h"
#include "platform/files/FileSystem.h"
#include "platform/system/NumberText.h"

#include <algorithm>
#include <cstdlib>

namespace Vorn {

namespace {

// Used by "-recnum" when its value is missing, not a number or below 1.
constexpr int kDefaultKeepCount = 5;

std::string NumberedDemoName(const std::string& basePath, int number)
{
    return basePath + std::to_string(number) + ".dmo";
}

} // namespace

std::optional<std::string> CommandLine::ParametersOf(std::string_view commandLine)
{
    std::size_t from = 0;
    // A quoted program path may contain blanks, so the search for the separating blank starts
    // behind the closing quote.
    if (!commandLine.empty() && commandLine.front() == '"') {
        const std::size_t closing = commandLine.find('"', 1);
        if (closing == std::string_view::npos)
            return std::nullopt;
        from = closing + 1;
    }
    const std::size_t blank = commandLine.find(' ', from);
    if (blank == std::string_view::npos)
        return std::nullopt;
    return std::string(commandLine.substr(blank + 1));
}

void CommandLine::Split(std::string_view text, const OptionHandler& handle)
{
    std::string name;
    std::string value;
    bool inQuotes = false;
    bool afterEquals = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The last character ends a parameter whatever it is, so no trailing blank is needed.
        bool ends = i + 1 == text.size();
        if (c == '"') {
            // Only the closing quote ends a parameter: -demofile="my demo.dmo" is handed on at the
            // second quote as "-demofile" and "my demo.dmo", with the inner blank kept.
            ends = ends || inQuotes;
            inQuotes = !inQuotes;
        } else if (c == ' ' && !inQuotes) {
            ends = true;
        } else if (c == '=') {
            afterEquals = true;
        } else {
            (afterEquals ? value : name) += c;
        }
        // The name is empty at repeated blanks, or at a blank right after a closing quote, so
        // these produce no extra call.
        if (ends && !name.empty()) {
            handle(name, value);
            name.clear();
            value.clear();
            afterEquals = false;
        }
    }
}

bool CommandLine::HandleFrameworkOption(CommandLineHost& host, const std::string& name, const std::string& value)
{
    using DemoMode = CommandLineHost::DemoMode;
    if (name == "-play") {
        host.SetDemoMode(DemoMode::Play);
    } else if (name == "-record") {
        host.SetDemoMode(DemoMode::Record);
    } else if (name == "-fastforward") {
        host.SetDemoFastForward();
    } else if (name == "-demofile") {
        host.SetDemoFileName(host.PlaceDemoFile(value));
    } else if (name == "-recnum") {
        // Numbered demos are looked for where they are written.
        const std::string basePath = host.PlaceDemoFile(host.GetDemoBaseName());
        int keep = platform::atoi_classic(value);
        if (keep < 1)
            keep = kDefaultKeepCount;
        // The new recording takes the number after the one found: when the search answers 7, the
        // file name ends in "8.dmo".
        host.SetDemoFileName(NumberedDemoName(basePath, FindDemoFileNumber(basePath, keep, true) + 1));
        host.SetDemoMode(DemoMode::Record);
    } else if (name == "-playnum") {
        const std::string basePath = host.PlaceDemoFile(host.GetDemoBaseName());
        // The value counts back from the newest, starting at 1. No value or "1" gives 0, the found
        // number itself; "3" gives 2, so a found 7 plays number 5.
        const int back = std::max(platform::atoi_classic(value), 1) - 1;
        host.SetDemoFileName(NumberedDemoName(basePath, FindDemoFileNumber(basePath, back, false) - back));
        host.SetDemoMode(DemoMode::Play);
    } else if (name == "-crash") {
        CrashReporter::ProvokeAccessViolation();
    } else if (name == "-screensaver") {
        host.SetScreenSaverMode();
    } else if (name == "-changedir") {
        // Caught here, where the value is known to be the user's, rather
        // than as a start that quietly stays in the program's folder.
        const uint32_t attributes = platform::file_attributes(value);
        if (attributes == platform::attribute::kInvalid || (attributes & platform::attribute::kDirectory) == 0)
            RefuseParameter(host, "-changedir=" + value + " (no such folder)");
        host.SetProgramFolder(value);
    } else {
        RefuseParameter(host, name);
    }
    // Reached only for a known switch, because RefuseParameter does not return.
    return true;
}

void CommandLine::RefuseParameter(CommandLineHost& host, const std::string& what)
{
    const FrameworkText& text = FrameworkTexts::INVALID_COMMANDLINE_PARAM;
    host.ErrorMessageBox(host.LookupText(text.mId, text.mDefault) + WidenString(what));
    std::exit(kInvalidParameterExitCode);
}

} // namespace Vorn
