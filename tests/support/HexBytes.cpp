/*
 * Turns commented hexadecimal text, given directly or read from a fixture file, into raw bytes.
 */
#include "HexBytes.h"

#include "support/TempDir.h"

#include <cctype>
#include <stdexcept>

namespace testsupport {

std::string hex_bytes(const std::string& text)
{
    std::string bytes;
    std::string digits;
    bool comment = false;
    for (const char c : text) {
        if (c == '\n')
            comment = false;
        else if (c == '#')
            comment = true;
        // The cast matters because isxdigit is undefined for negative char values.
        if (comment || !std::isxdigit(static_cast<unsigned char>(c)))
            continue;
        digits += c;
        // Digits pair up across whatever was skipped between them: "4 1" gives the one byte 0x41.
        if (digits.size() == 2) {
            bytes += static_cast<char>(std::stoi(digits, nullptr, 16));
            digits.clear();
        }
    }
    if (!digits.empty())
        throw std::runtime_error("odd number of hexadecimal digits");
    return bytes;
}

std::string hex_file_bytes(const std::string& path)
{
    const std::string text = read_file(path);
    // An empty fixture is reported as missing too.
    if (text.empty())
        throw std::runtime_error("missing fixture " + path);
    return hex_bytes(text);
}

} // namespace testsupport
