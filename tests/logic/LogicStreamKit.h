#pragma once

#include "support/HexBytes.h"
#include "support/TempDir.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

#include <sstream>
#include <stdexcept>
#include <string>

namespace logic_test {

// The bytes an object writes through `write(OStream&)`.
template <class T>
std::string written(const T& value)
{
    std::stringbuf buffer;
    vantr::io::OStream out(&buffer);
    value.write(out);
    return out ? buffer.str() : std::string("<failed>");
}

// Reads `bytes` into `value`; whether the stream stayed good and read all.
template <class T>
bool read_all(const std::string& bytes, T& value)
{
    std::stringbuf buffer(bytes);
    vantr::io::IStream in(&buffer);
    in.exceptions(0);  // the state tells
    value.read(in);
    return static_cast<bool>(in) && in.tell() == static_cast<std::int64_t>(bytes.size());
}

inline std::string hex_bytes_of(const std::string& text)
{
    return testsupport::hex_bytes(text);
}

// The text of a fixture with every line "@other.hex" replaced by the text
// of that fixture, so that records shared by several forms are written once.
inline std::string fixture_text(const std::string& name)
{
    const std::string text = testsupport::read_file(std::string(VANTREL_FIXTURES) + "/" + name);
    if (text.empty())
        throw std::runtime_error("missing fixture " + name);
    std::istringstream lines(text);
    std::string expanded;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start != std::string::npos && line[start] == '@')
            expanded += fixture_text(line.substr(start + 1, line.find_last_not_of(" \t\r") - start));
        else
            expanded += line;
        expanded += '\n';
    }
    return expanded;
}

inline std::string fixture(const std::string& name)
{
    return testsupport::hex_bytes(fixture_text(name));
}

} // namespace logic_test
