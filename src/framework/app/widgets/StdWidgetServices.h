#pragma once

#include <memory>
#include <string>

namespace Vorn {

class DialogListener;
class Font;
class WidgetManager;

// What the standard widgets (buttons, edit fields, dialogs) ask of the
// application object beyond WidgetAppHooks: system fonts for unset label and
// text fonts, the dialogs' default listener, and the pump and dialog table
// that Dialog::AwaitButton drives. The application object implements it and
// installs itself with SetCurrent; without one, unset fonts stay unset,
// dialogs have no listener and AwaitButton does not pump.
class StdWidgetServices
{
public:
    // Cursor numbers beyond WidgetAppHooks' pointer (0) and hand (1).
    enum Cursor : int
    {
        CURSOR_DRAGGING = 2,
        CURSOR_TEXT = 3,
    };

    static constexpr int CHARSET_ANSI = 0;
    static constexpr int CHARSET_DEFAULT = 1;

    static StdWidgetServices* Current();
    static void SetCurrent(StdWidgetServices* services);

    // The current services' system font (not bold, italic or underlined),
    // or none without services.
    static std::unique_ptr<Font> SystemFont(const std::string& face, int pointSize, int charSet);
    // Through the manager's application hooks; nothing without either.
    static void SelectCursor(WidgetManager* manager, int cursor);

    virtual std::unique_ptr<Font> MakeSystemFont(const std::string& face, int pointSize, int charSet) = 0;
    virtual DialogListener* AppDialogListener() = 0;
    // One pass of the main loop; false when the application is shutting down.
    virtual bool PumpStep() = 0;
    // Removes the dialog with this id from the application's table and the
    // widget manager and deletes it after the current pump step.
    virtual void CloseDialog(int dialogId) = 0;

protected:
    ~StdWidgetServices() = default;
};

} // namespace Vorn
