#pragma once

#include <string>
#include <string_view>

namespace platform {

// Paths reach the file layer as windows-1251 text with '\' or '/' separators,
// doubled separators and letter case that need not match the disk.

// Folds one windows-1251 character to lower case (Latin and Cyrillic).
char fold_case(char c);
// Compares two windows-1251 texts ignoring letter case.
bool equal_nocase(std::string_view a, std::string_view b);

// '/' for every separator, runs of separators as one, no trailing separator
// (a lone "/" stays). Text stays windows-1251.
std::string normalise_path(std::string_view path);

// The UTF-8 path to hand to the operating system. When the exact path does
// not exist, each component is looked up in its folder ignoring case; the
// components from the first one that cannot be found on are kept as given,
// so a file can be created in a folder whose name differs only in case.
std::string native_path(std::string_view path);

} // namespace platform
