/*
 * Converts text between wide and narrow forms through the platform functions, refusing lengths
 * that an int cannot answer. The two forms that return a string ignore the count and rely on their
 * local result staying empty after a refusal.
 */
#include "vantr/TextConversion.h"

#include "platform/system/CodePage.h"

#include <climits>
#include <cwchar>

namespace vantr {

namespace {

// Lengths are answered as int; longer text cannot be converted.
bool convertible(const void* text, std::size_t count)
{
    return text && count > 0 && count <= static_cast<std::size_t>(INT_MAX);
}

} // namespace

int to_narrow(const wchar_t* wide, std::size_t count, std::string& out, unsigned code_page)
{
    if (!convertible(wide, count))
        return -1;
    std::wstring_view text(wide, count);
    std::string result;
    switch (code_page) {
    case code_page::kAnsi:
    case code_page::kWindows1251: result = platform::wide_to_ansi(text); break;
    case code_page::kUtf8: result = platform::wide_to_utf8(text); break;
    default: return -1;
    }
    // Checked again after converting because the result can be longer than the input: one Cyrillic
    // letter takes two bytes in UTF-8.
    if (result.empty() || result.size() > static_cast<std::size_t>(INT_MAX))
        return -1;
    // Assigned only after the checks, which keeps the caller's text intact on failure.
    out = std::move(result);
    return static_cast<int>(out.size());
}

int to_narrow(const wchar_t* wide, std::string& out, unsigned code_page)
{
    // A null pointer becomes a count of 0, which is refused, so wcslen() does not see it.
    return to_narrow(wide, wide ? std::wcslen(wide) : 0, out, code_page);
}

int to_wide(const char* narrow, std::size_t count, std::wstring& out)
{
    if (!convertible(narrow, count))
        return -1;
    out = platform::ansi_to_wide(std::string_view(narrow, count));
    return static_cast<int>(out.size());
}

std::wstring ansi_to_wide(const std::string& narrow)
{
    std::wstring out;
    to_wide(narrow.data(), narrow.size(), out);
    return out;
}

std::string wide_to_ansi(const std::wstring& wide)
{
    std::string out;
    to_narrow(wide.data(), wide.size(), out);
    return out;
}

} // namespace vantr
