#pragma once

#include <string>

namespace Vorn {

// What the framework's command-line switches act on: the application object
// implements it (its ErrorMessageBox and LookupText already have these forms).
class CommandLineHost
{
public:
    enum class DemoMode { Play, Record };

    virtual void ErrorMessageBox(const std::wstring& text) = 0;
    virtual std::wstring LookupText(const std::string& id, const std::wstring& defaultText) const = 0;
    // Sets the mode's flag and clears the other one.
    virtual void SetDemoMode(DemoMode mode) = 0;
    virtual void SetDemoFileName(const std::string& path) = 0;
    // A relative demo file name in the folder demo files go to; a name with
    // a drive ("C:"), a rooted one and one whose third character is '\'
    // ("..\x") stay as they are.
    virtual std::string PlaceDemoFile(const std::string& name) const = 0;
    // A played demo runs back to back to the end of its recording, as the
    // playback key '0' asks.
    virtual void SetDemoFastForward() = 0;
    // The prefix of numbered demo files ("vornapp").
    virtual std::string GetDemoBaseName() const = 0;
    virtual void SetScreenSaverMode() = 0;
    // The folder InitApp makes current.
    virtual void SetProgramFolder(const std::string& folder) = 0;

protected:
    ~CommandLineHost() = default;
};

} // namespace Vorn
