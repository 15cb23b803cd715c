/*
 * Runs the real start-up and shutdown steps under observation: an overridden step records its name
 * in mSteps, or counts a notification, and then calls the base class, so a test sees the order
 * with the behaviour intact. Reading the command line is the exception, as it parses mCommandLine
 * instead. StartupTest has to be constructed before the application, which takes its folder and
 * then reports into its debug sink.
 */
#include "StartupTestApp.h"

#include "framework/app/CommandLine.h"
#include "platform/system/DebugOutput.h"
#include "platform/window/MessageBox.h"

#include <gtest/gtest.h>

namespace runtimetest {

StartupApp::StartupApp(const testsupport::TempDir& folder)
{
    mProgramFolder = folder.path().string();
    mCompanyName = "TestCompany";
    // Test programs run side by side: each test locks its own name.
    mProductName = std::string("StartupTest.") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

void StartupApp::LoadRegistrySettings()
{
    Log("LoadRegistrySettings");
    VornApp::LoadRegistrySettings();
}

void StartupApp::ReadProcessCommandLine()
{
    Log("ReadProcessCommandLine");
    if (const std::optional<std::string> parameters = Vorn::CommandLine::ParametersOf(mCommandLine))
        SplitCommandLine(*parameters);
    // Set even when ParametersOf gave no value and nothing was split. The base version is not
    // called here.
    mCommandLineParsed = true;
}

void StartupApp::MountDataArchive()
{
    Log("MountDataArchive");
    VornApp::MountDataArchive();
}

void StartupApp::CreateMainWindow()
{
    Log("CreateMainWindow");
    VornApp::CreateMainWindow();
}

void StartupApp::RunMainLoop()
{
    Log("RunMainLoop");
    VornApp::RunMainLoop();
}

void StartupApp::SaveRegistrySettings()
{
    Log("SaveRegistrySettings");
    VornApp::SaveRegistrySettings();
}

void StartupApp::HandleNotifyMessage(uintptr_t wparam, intptr_t lparam)
{
    ++mNotifications;
    VornApp::HandleNotifyMessage(wparam, lparam);
}

void StartupApp::CreateSoundManager()
{
    Log("CreateSoundManager");
    VornApp::CreateSoundManager();
}

void StartupApp::InstallMusicInterface()
{
    Log("InstallMusicInterface");
    VornApp::InstallMusicInterface();
}

StartupTest::StartupTest() : mOldFolder(std::filesystem::current_path())
{
    // Each box gets the default answer for its flags, so no test waits for a user.
    platform::set_message_box_answerer([](const platform::MessageBoxRequest& request) {
        return platform::default_message_box_answer(request.flags);
    });
    // The sink captures this object, so the destructor has to remove it before mDebugLines goes.
    platform::set_debug_output_sink([this](std::string_view text) { mDebugLines.emplace_back(text); });
}

StartupTest::~StartupTest()
{
    platform::set_debug_output_sink({});
    platform::set_message_box_answerer({});
    // Members are destroyed after this body, so the process has left the temporary folder by the
    // time mFolder goes.
    std::filesystem::current_path(mOldFolder);
}

} // namespace runtimetest
