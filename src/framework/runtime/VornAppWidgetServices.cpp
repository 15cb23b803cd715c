/*
 * Connects the standard widgets to one application object, making itself the current services on
 * construction and passing dialog and pump requests on to that application.
 */
#include "framework/runtime/VornAppWidgetServices.h"

#include "framework/app/VornAppBase.h"
#include "framework/resources/SysFont.h"

namespace Vorn {

VornAppWidgetServices::VornAppWidgetServices(VornAppBase& app) : mApp(app) { SetCurrent(this); }

VornAppWidgetServices::~VornAppWidgetServices()
{
    // Another object may have become current since; clearing unconditionally would remove that one
    // too.
    if (Current() == this)
        SetCurrent(nullptr);
}

std::unique_ptr<Font> VornAppWidgetServices::MakeSystemFont(const std::string& face, int pointSize, int charSet)
{
    return std::make_unique<SysFont>(SysFont::kDefaultDotsPerInch, face, pointSize, charSet, false, false, false);
}

DialogListener* VornAppWidgetServices::AppDialogListener() { return &mApp; }

bool VornAppWidgetServices::PumpStep() { return mApp.PumpStep(nullptr) && !mApp.mShutdown; }

void VornAppWidgetServices::CloseDialog(int dialogId) { mApp.CloseDialog(dialogId, true, true); }

} // namespace Vorn
