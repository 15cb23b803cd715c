#pragma once

#include <string>
#include <string_view>

namespace platform {

// The narrow "ANSI" text of the game is windows-1251; wide text is wchar_t
// (32-bit here); text crosses to the operating system as UTF-8; file formats
// keep 16-bit units. Characters without a 1251 form become '?'; *lossy, when given,
// tells whether any did.
// Malformed UTF-8 decodes to U+FFFD per bad sequence; a lone UTF-16
// surrogate is kept as it was stored (UTF-8 output turns it into U+FFFD).

std::wstring ansi_to_wide(std::string_view ansi);
std::string wide_to_ansi(std::wstring_view wide, bool* lossy = nullptr);

std::string ansi_to_utf8(std::string_view ansi);
std::string utf8_to_ansi(std::string_view utf8, bool* lossy = nullptr);

std::string wide_to_utf8(std::wstring_view wide);
std::wstring utf8_to_wide(std::string_view utf8);

std::u16string wide_to_utf16(std::wstring_view wide);
std::wstring utf16_to_wide(std::u16string_view units);

// Single characters, for callers that walk text themselves.
wchar_t ansi_char_to_wide(char c);
char wide_char_to_ansi(wchar_t c, bool* lossy = nullptr);

} // namespace platform
