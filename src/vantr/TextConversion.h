#pragma once

#include <cstddef>
#include <string>

namespace vantr {

// Code pages the conversions know: the system's ANSI code page
// (windows-1251 here), that page by number, and UTF-8.
namespace code_page {
constexpr unsigned kAnsi = 0;
constexpr unsigned kWindows1251 = 1251;
constexpr unsigned kUtf8 = 65001;
} // namespace code_page

// Converts `count` wide characters to narrow text in `code_page` (characters
// without a form there become '?'). Replaces `out` and answers its length;
// -1 with `out` untouched for empty text or an unknown code page.
int to_narrow(const wchar_t* wide, std::size_t count, std::string& out,
              unsigned code_page = code_page::kAnsi);
// The same for null-terminated text.
int to_narrow(const wchar_t* wide, std::string& out, unsigned code_page = code_page::kAnsi);

// Converts `count` narrow characters in the ANSI code page to wide text;
// the count written, or -1 with `out` untouched for empty text.
int to_wide(const char* narrow, std::size_t count, std::wstring& out);

// Conversions with the ANSI code page; empty when the conversion fails.
std::wstring ansi_to_wide(const std::string& narrow);
std::string wide_to_ansi(const std::wstring& wide);

} // namespace vantr
