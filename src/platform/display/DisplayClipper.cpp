/*
 * Stores the window without owning it; a refused call changes nothing.
 */
#include "platform/display/DisplayClipper.h"

namespace platform {

ResultCode DisplayClipper::set_window(uint32_t flags, Window* window)
{
    if (flags != 0)
        return DDERR_INVALIDPARAMS;
    window_ = window;
    return DD_OK;
}

} // namespace platform
