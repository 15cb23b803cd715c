#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Vorn {

class HTTPTransfer;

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

    // A failed post is tried again this many times in all, no more.
    static constexpr int kMaxAttempts = 3;
    // Files beyond this size are not read.
    static constexpr long long kMaxFileBytes = 64LL * 1024 * 1024;

    // The file's bytes; none when it cannot be read or is too large.
    static std::optional<std::string> ReadFileBytes(const std::string& path);

    // The whole request for `server` ("host" or "host:port").
    static std::string BuildRequest(const std::string& server, const Report& report);

    // Posts the report and waits for the post to end. After a failed post
    // `retry` decides whether to post again, up to kMaxAttempts posts in
    // all (without one, every failure is retried). The answer is the
    // transfer's last result (0 when the server took it, 5 when cancelled).
    // An empty server sends nothing and answers HTTPTransfer::RESULT_IDLE.
    static int Send(HTTPTransfer& transfer, const std::string& server, const Report& report,
                    const std::function<bool()>& retry = {});
};

} // namespace Vorn
