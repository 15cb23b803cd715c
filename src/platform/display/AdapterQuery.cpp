/*
 * Answers from the process-wide machine at the time of each call, so later changes to its adapter
 * are seen.
 */
#include "platform/display/AdapterQuery.h"

#include "platform/display/DisplayMachine.h"

namespace platform {

ResultCode AdapterQuery::get_adapter_identifier(uint32_t adapter, uint32_t flags, AdapterIdentifier& identifier) const
{
    if (adapter != kDefaultAdapter || (flags & ~kNoCertificationLevel) != 0)
        return DDERR_INVALIDPARAMS;
    identifier = display_machine().adapter;
    return DD_OK;
}

} // namespace platform
