#include "vantr/CrashDiagnostics.h"

#include "platform/system/SignalHandlers.h"

namespace vantr {

namespace {

// Installed before the program entry runs, as soon as logging is linked in.
const bool g_installed = (CrashDiagnostics::install(), true);

} // namespace

void CrashDiagnostics::install()
{
    platform::SignalHandlers::install();
}

void CrashDiagnostics::attach_log(int native)
{
    platform::SignalHandlers::set_report_descriptor(native);
}

} // namespace vantr
