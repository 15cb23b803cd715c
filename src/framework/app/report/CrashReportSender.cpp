/*
 * Turns a report into one complete HTTP request held in a string. The body is put together first,
 * part by part, because the header states its length. The demo file is read while the body is
 * built, so each request built reads it again.
 */
#include "framework/app/report/CrashReportSender.h"

#include "platform/files/FileHandle.h"

namespace Vorn {

namespace {

constexpr char kBoundary[] = "---------------------------7d3e1f30eec";

std::string FormPart(const std::string& name, const std::string& value)
{
    return std::string("--") + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value
           + "\r\n";
}

} // namespace

std::optional<std::string> CrashReportSender::ReadFileBytes(const std::string& path)
{
    platform::FileHandle file;
    if (path.empty() || !file.open(path, platform::open_mode::kIn | platform::open_mode::kBinary))
        return std::nullopt;
    std::string bytes;
    char chunk[64 * 1024];
    std::size_t done = 0;
    while (file.read(chunk, sizeof chunk, done) && done > 0) {
        // Checked before appending, so the string never passes the limit. A file of exactly
        // kMaxFileBytes is read whole; one byte more gives none rather than a cut-off copy.
        if (static_cast<long long>(bytes.size() + done) > kMaxFileBytes)
            return std::nullopt;
        bytes.append(chunk, done);
    }
    return bytes;
}

std::string CrashReportSender::BuildRequest(const std::string& server, const Report& report)
{
    std::string body;
    for (const auto& [name, value] : report.extraFields)
        body += FormPart(name, value);
    body += FormPart("prod", report.productName);
    body += FormPart("version", report.productVersion);
    body += FormPart("usertext", report.userText);
    body += FormPart("errortitle", report.title);
    body += FormPart("errortext", report.text);
    // An empty name or a failed read drops this part and the rest is still sent.
    if (const auto demo = ReadFileBytes(report.demoFile)) {
        body += std::string("--") + kBoundary
                + "\r\nContent-Disposition: form-data; name=\"demofile\"; filename=\"lumora.dmo\"\r\n"
                  "Content-Type: application/octet-stream\r\n\r\n"
                + *demo + "\r\n";
    }
    // The two dashes after the boundary mark the end of the multipart body.
    body += std::string("--") + kBoundary + "--\r\n";
    // Content-Length counts the body alone, so nothing may be added to it after this point.
    return std::string("POST /velvet_error.php HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=") + kBoundary
           + "\r\nUser-Agent: Mozilla/4.0 (compatible; lumora)\r\nHost: " + server
           + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace Vorn
