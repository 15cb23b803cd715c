#pragma once

#include <string>
#include <string_view>

namespace Vorn {

// What the text behind a marker names: the source file, the use's counter
// and its line.
struct MarkerText
{
    std::string mFile;
    int mCounter = 0;
    int mLine = 0;
};

// Splits "<file><counter>,<line>": walks back from the end over digits and
// at most one comma to the first other character, which ends the file name.
// False when no digit was passed, the walk reached the first character, or
// the tail is not two numbers joined by a comma (each within int).
bool SplitMarkerText(std::string_view text, MarkerText& out);

} // namespace Vorn
