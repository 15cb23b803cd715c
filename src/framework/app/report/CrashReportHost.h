#pragma once

#include <map>
#include <string>

namespace Vorn {

// What the crash reporter asks of the application object, which implements
// it and registers with CrashReporter::SetApplication while it exists.
class CrashReportHost
{
public:
    // Product, version, time loaded, mode, thread id: appended to the report.
    virtual std::string GetDiagnosticText() = 0;
    // Extra form fields of a sent report, name to value; none in the framework.
    virtual void AddCrashReportFields(std::map<std::string, std::string>& fields) = 0;
    // A demo file to send with the report; empty for none.
    virtual std::string GetCrashDemoFileName() = 0;
    virtual std::string GetCrashProductName() = 0;
    virtual std::string GetCrashProductVersion() = 0;
    // The product version of a file (empty for none): the report names the
    // display's and the sound's libraries by theirs.
    virtual std::string FileProductVersion(const std::string& path) = 0;
    // A demo that plays answers the clipboard: the report stays off it.
    virtual bool IsPlayingDemo() = 0;

protected:
    ~CrashReportHost() = default;
};

} // namespace Vorn
