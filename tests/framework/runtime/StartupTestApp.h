#pragma once

#include "framework/runtime/VornApp.h"

#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace runtimetest {

// An application that logs its start-up and shutdown steps and hooks, runs
// in a temporary program folder and asks its questions of nobody.
class StartupApp : public Vorn::VornApp
{
public:
    explicit StartupApp(const testsupport::TempDir& folder);

    std::vector<std::string> mSteps;
    int mNotifications = 0;
    // Stands in for the process command line, which is the test runner's.
    std::string mCommandLine = "game";

    void BeforeInitHook() override { Log("BeforeInitHook"); }
    void LoadRegistrySettings() override;
    void ReadProcessCommandLine() override;
    void MountDataArchive() override;
    void BeforeScreenSetupHook() override { Log("BeforeScreenSetupHook"); }
    void CreateMainWindow() override;
    void AfterInitHook() override { Log("AfterInitHook"); }
    void RunMainLoop() override;
    void BeforeExitHook() override { Log("BeforeExitHook"); }
    void SaveRegistrySettings() override;
    void OnShutdownHook() override { Log("OnShutdownHook"); }
    void HandleNotifyMessage(uintptr_t wparam, intptr_t lparam) override;

protected:
    void CreateSoundManager() override;
    void InstallMusicInterface() override;

private:
    void Log(const std::string& step) { mSteps.push_back(step); }
};

// Keeps the current folder and the process-wide state the start-up touches
// (message boxes, debug output) as they were before the test.
class StartupTest
{
public:
    StartupTest();
    ~StartupTest();

    testsupport::TempDir mFolder;
    std::vector<std::string> mDebugLines;

private:
    std::filesystem::path mOldFolder;
};

} // namespace runtimetest
