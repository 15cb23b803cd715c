/*
 * Puts the rejected length into the message and passes append's result on to append_base, or
 * returns 0 when begin refuses.
 */
#include "vantr/InvalidFactoryNameLengthError.h"

#include <string>

namespace vantr::io {

int InvalidFactoryNameLengthError::format(char* buffer, int size) const
{
    if (!begin(buffer, size))
        return 0;
    const std::string text = "Invalid factory name length (" + std::to_string(length) + ").";
    return append_base(buffer, size, append(buffer, size, 0, text));
}

} // namespace vantr::io
