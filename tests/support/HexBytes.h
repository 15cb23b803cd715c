#pragma once

#include <string>

namespace testsupport {

// The bytes written as hexadecimal pairs in `text`; blanks, line ends and
// "#" comments up to the line end are skipped. Throws on an odd digit.
std::string hex_bytes(const std::string& text);
// The bytes of the hexadecimal fixture file `path`; throws when missing.
std::string hex_file_bytes(const std::string& path);

} // namespace testsupport
