/*
 * Writes the fixed text, or nothing for null, and then the base record's part.
 */
#include "vantr/TextualErrorInfo.h"

namespace vantr {

int TextualErrorInfo::format(char* buffer, int size) const
{
    if (!begin(buffer, size))
        return 0;
    const int used = append(buffer, size, 0, text != nullptr ? text : "");
    return append_base(buffer, size, used);
}

} // namespace vantr
