#pragma once

#include <string>
#include <string_view>

namespace Vorn {

// Replaces the character entities of the framework's XML files: lt, amp, gt,
// quot, apos, nbsp (an ordinary space) and cr (a line feed). Any other name
// between '&' and ';', numeric references included, leaves the '&' alone;
// an '&' with no ';' after it anywhere is kept with the rest of the text.
std::wstring XmlDecodeEntities(std::wstring_view text);
// The same, in the string's own storage.
void XmlDecodeEntitiesInPlace(std::wstring& text);

} // namespace Vorn
