/*
 * Formats problems with image files, logs them on two channels and keeps the latest failure as
 * text. That text is separate for each thread, so parallel decodes do not overwrite each other's.
 */
#include "framework/resources/ImageLibReport.h"

#include "framework/resources/ImageLib.h"
#include "vantr/LogChannel.h"

#include <ostream>
#include <string>

namespace Vorn::ImageLib {

namespace {

thread_local std::string tLastError;

std::string Describe(std::string_view file, std::string_view what)
{
    std::string text = "\"";
    text += file;
    text += "\": ";
    text += what;
    return text;
}

// Never destroyed: images may be decoded while the process exits.
const vantr::LogChannel& Errors()
{
    static const vantr::LogChannel* const channel = new vantr::LogChannel("Vorn.ImageLib", vantr::LogChannel::kError);
    return *channel;
}

const vantr::LogChannel& Warnings()
{
    static const vantr::LogChannel* const channel =
        new vantr::LogChannel("Vorn.ImageLib", vantr::LogChannel::kWarning);
    return *channel;
}

} // namespace

const std::string& LastError()
{
    // A reference to the thread's own string: its content changes with the next clear or failure
    // there.
    return tLastError;
}

void ClearLastError()
{
    tLastError.clear();
}

void ReportFailure(std::string_view file, std::string_view what)
{
    // Replaces any earlier failure, so the last one wins.
    tLastError = Describe(file, what);
    Errors().entry() << tLastError << std::endl;
}

void ReportWarning(std::string_view file, std::string_view what)
{
    // Leaves LastError() alone, since the decode goes on.
    Warnings().entry() << Describe(file, what) << std::endl;
}

} // namespace Vorn::ImageLib
