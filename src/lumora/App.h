#pragma once

#include "framework/runtime/VornApp.h"
#include "lumora/DamagedFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vantr::lumora {

class ConfigCopy;
class ResourceManager;
class ScreenSystem;
class TickSource;

// The adapter's application between the framework and the game. It loads
// and saves the configuration documents at fixed places, runs the game in
// fixed ticks of "app/@dt" over the framework's loop, hands the screen
// system the input of each tick (as demos record and replay it, so a
// replayed run ticks and hovers as the recorded one did), registers the
// live-property managers and installs the adapter's resource manager. The
// game's application supplies the screen system and the rule for quitting.
class App : public Vorn::VornApp
{
public:
    // Ticks are timed by the framework's game time (its updates).
    App();
    // Ticks timed by `clock`, which must outlive the application.
    explicit App(const TickSource& clock);
    ~App() override;

    // True when the application is to shut down.
    virtual bool should_quit() = 0;
    // The game's screen system; the game's application owns it.
    virtual ScreenSystem* create_screen_system() = 0;
    // Closing the window asks first; false keeps it open.
    virtual bool on_close_request();

    // Framework (which loads the configurations, below), screen system,
    // property managers.
    void InitApp() override;
    // Once no other copy of the game runs: the configurations, the tick
    // and the debug keys.
    void BeforeInitHook() override;
    // Then replaces the main window's procedure and centres a window.
    void CreateMainWindow() override;
    // One pass of the framework's loop, then the game's ticks.
    bool RunUntilUpdate() override;
    // Queues the screens' input for the next tick.
    void ForwardInputMessage(const platform::WindowMessage& message) override;
    // Notes whether a frame drawn between ticks showed anything new.
    bool DrawFrame() override;

    // Runs the game ticks that are due: each hands the queued input to the
    // screen system and runs it; then asks whether to quit.
    void tick();

    ScreenSystem* screen_system() const;
    ResourceManager* resource_manager() const;
    // Before InitApp.
    void set_config_name(const char* name);
    // After InitApp; the game then reopens the property managers on them.
    void set_property_file(const std::string& file);
    void set_lang_property_file(const std::string& file);
    const std::string& property_file() const;
    const std::string& lang_property_file() const;
    std::uint64_t tick_ms() const;
    float fps() const;

    // Beside the program: "config/" + name + ".cfg.xml" and the shipped
    // user document "config/" + name + "_user.cfg.xml". What the game writes
    // of the first goes to the user's folder where the program folder cannot
    // be written, laid over what was shipped (ConfigCopy).
    const std::string& app_config_path();
    const std::string& shipped_user_config_path();
    // In the user-data folder: "config/" + name + "_user.cfg.xml"; the name
    // is the program's when the configuration has none.
    const std::string& user_config_path();
    // The application configuration's shipped file and the game's copy of
    // it, once the configurations are loaded.
    const ConfigCopy& app_config_copy() const;

    // The player's files found damaged and set aside in this run, each to
    // be told to the player once: noted where they are met, taken in that
    // order by the screen that tells them.
    void note_damaged_file(DamagedFile file);
    std::optional<DamagedFile> take_damaged_file();
    // The kind of the user configuration among them.
    static constexpr const char* kDamagedUserConfigKind = "user_config";

private:
    struct App_Impl_;
    std::unique_ptr<App_Impl_> m_impl;

    // Built once: the program's folder + "config/" + name + suffix.
    const std::string& program_config_path(std::string& path, const char* suffix);
    // Pins the thread and installs the adapter's resource manager.
    void install();
    // The application and user configurations, the tick and the debug keys.
    void load_configurations();
    // Logs the user configuration read only in part, or with values of the
    // wrong type, and keeps a copy of its file as ".bad", before start-up
    // writes back the part that was read and the defaults put in.
    void keep_damaged_user_config();
    // WM_CLOSE asks on_close_request first; the rest goes to the procedure
    // the shell replaced.
    static intptr_t window_proc(const platform::WindowMessage& message);
    // F9 shows or hides the property window; Ctrl+H switches the visual
    // holders overlay when it is published.
    void developer_key(int key);
    // Hands the screens a hover once the mouse rested for the hover time.
    void check_hover();
};

} // namespace vantr::lumora
