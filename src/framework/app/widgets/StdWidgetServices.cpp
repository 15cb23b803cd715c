/*
 * Keeps one process-wide pointer to the application's widget services and forwards requests for
 * system fonts and cursors.
 */
#include "framework/app/widgets/StdWidgetServices.h"

#include "framework/app/widgets/WidgetAppHooks.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/Font.h"

#include <atomic>

namespace Vorn {

namespace {

// Not owned: whoever installs an object must keep it alive until it is replaced or cleared.
std::atomic<StdWidgetServices*> gCurrentServices{nullptr};

} // namespace

StdWidgetServices* StdWidgetServices::Current()
{
    return gCurrentServices.load();
}

void StdWidgetServices::SetCurrent(StdWidgetServices* services)
{
    gCurrentServices.store(services);
}

std::unique_ptr<Font> StdWidgetServices::SystemFont(const std::string& face, int pointSize, int charSet)
{
    // Read once, so the null test and the call use the same object.
    StdWidgetServices* services = Current();
    if (services == nullptr)
        return nullptr;
    return services->MakeSystemFont(face, pointSize, charSet);
}

void StdWidgetServices::SelectCursor(WidgetManager* manager, int cursor)
{
    if (manager != nullptr && manager->mApp != nullptr)
        manager->mApp->SelectCursor(cursor);
}

} // namespace Vorn
