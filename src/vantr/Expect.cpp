/*
 * Logs a failed soft check and returns; a null text becomes empty.
 */
#include "vantr/Expect.h"

#include "vantr/LogChannel.h"

namespace vantr {

void expect_failed(const char* text)
{
    LogChannel::unnamed_error().entry() << "EXPECT: " << (text != nullptr ? text : "") << std::endl;
}

} // namespace vantr
