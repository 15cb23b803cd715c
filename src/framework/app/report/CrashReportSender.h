#pragma once

#include <map>
#include <optional>
#include <string>

namespace Vorn {

// A crash report as it is sent to the report server: an HTTP/1.1
// multipart/form-data POST to "/velvet_error.php".
class CrashReportSender
{
public:
    struct Report
    {
        std::map<std::string, std::string> extraFields;  // sent first, in name order
        std::string productName;
        std::string productVersion;
        std::string userText;
        std::string title;
        std::string text;
        std::string demoFile;  // sent as "demofile" when it names a readable file
    };

    // A report is posted at most this many times in all.
    static constexpr int kMaxAttempts = 3;
    // Files beyond this size are not read.
    static constexpr long long kMaxFileBytes = 64LL * 1024 * 1024;

    // The file's bytes; none when it cannot be read or is too large.
    static std::optional<std::string> ReadFileBytes(const std::string& path);

    // The whole request for `server` ("host" or "host:port").
    static std::string BuildRequest(const std::string& server, const Report& report);
};

} // namespace Vorn
