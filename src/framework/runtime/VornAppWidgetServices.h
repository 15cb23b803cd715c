#pragma once

#include "framework/app/widgets/StdWidgetServices.h"

namespace Vorn {

class VornAppBase;

// The standard widgets' services over an application object: system fonts,
// the application as the dialogs' listener, its pump and its dialog table.
// Installs itself as the current services while it lives.
class VornAppWidgetServices : public StdWidgetServices
{
public:
    explicit VornAppWidgetServices(VornAppBase& app);
    ~VornAppWidgetServices();
    VornAppWidgetServices(const VornAppWidgetServices&) = delete;
    VornAppWidgetServices& operator=(const VornAppWidgetServices&) = delete;

    std::unique_ptr<Font> MakeSystemFont(const std::string& face, int pointSize, int charSet) override;
    DialogListener* AppDialogListener() override;
    bool PumpStep() override;
    void CloseDialog(int dialogId) override;

private:
    VornAppBase& mApp;
};

} // namespace Vorn
