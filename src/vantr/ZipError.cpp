/*
 * Writes a colon, zlib's own message for the result code and the base record's part.
 */
#include "vantr/ZipError.h"

#include <zlib.h>

namespace vantr::io {

int ZipError::format(char* buffer, int size) const
{
    if (!begin(buffer, size))
        return 0;
    int used = append(buffer, size, 0, ": ");
    used = append(buffer, size, used, zError(code));
    return append_base(buffer, size, used);
}

} // namespace vantr::io
