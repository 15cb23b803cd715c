/*
 * Chooses the service anew on each call, so an install takes effect at the next current().
 */
#include "platform/window/ScreenSaver.h"

#include "platform/window/SystemScreenSaver.h"

namespace platform {

namespace {

ScreenSaver* g_installed = nullptr;

} // namespace

ScreenSaver& ScreenSaver::current()
{
    if (g_installed != nullptr)
        return *g_installed;
    // Built on the first call that finds nothing installed.
    static SystemScreenSaver system;
    return system;
}

void ScreenSaver::install(ScreenSaver* service)
{
    g_installed = service;
}

} // namespace platform
