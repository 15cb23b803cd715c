/*
 * Builds the message from the rejected id and the factory count, then passes append's result on to
 * append_base; a refused begin yields 0.
 */
#include "vantr/InvalidFactoryIdError.h"

#include <string>

namespace vantr::io {

int InvalidFactoryIdError::format(char* buffer, int size) const
{
    if (!begin(buffer, size))
        return 0;
    const std::string text = "Invalid factory id (" + std::to_string(id) + ") while loading object. There are " +
                             std::to_string(count) + " factories loaded at this time.";
    return append_base(buffer, size, append(buffer, size, 0, text));
}

} // namespace vantr::io
