#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Vorn {

// Finds the marked uses of a source text: an opening parenthesis right
// after M, or after M and a digit 1 to 9, where a character that is not a
// letter stands before the M. String literals and comments are skipped;
// lines are counted from 1 and may be of any length.
class MarkedSourceScanner
{
public:
    // Called with the line and the rest of that line after the parenthesis;
    // answers false when the value there cannot be read.
    using UseHandler = std::function<bool(int line, std::string_view rest)>;

    // Scans `source` (text of the file `fileName`); "" when it went through,
    // else the error text naming the file and line.
    static std::string Scan(std::string_view fileName, std::string_view source, const UseHandler& onUse);
};

} // namespace Vorn
