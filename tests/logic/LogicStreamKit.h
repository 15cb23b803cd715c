#pragma once

#include "support/HexBytes.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

#include <sstream>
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

inline std::string fixture(const std::string& name)
{
    return testsupport::hex_file_bytes(std::string(VANTREL_FIXTURES) + "/" + name);
}

} // namespace logic_test
