#pragma once

#include "framework/graphics/DisplayHost.h"
#include "platform/display/DisplayMachine.h"
#include "platform/system/LibraryLoader.h"
#include "platform/system/Registry.h"
#include "platform/system/RegistryKey.h"
#include "platform/system/SystemErrors.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

// A known machine (1024 x 768 X8R8G8B8 desktop at 60 Hz, every display
// library present) and an application whose registry lives in a folder of
// its own. Tests change the machine before they make display objects.
class DisplayTestHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::display_machine() = {};
        platform::display_machine().desktop_width = 1024;
        platform::display_machine().desktop_height = 768;
        platform::display_machine().monitor_frequency = 60;
        show_libraries(true);
        platform::Registry::instance().set_config_folder(m_config.path());
        m_app.mRegKey = "Vantrel Tests\\Display";
        // No hardware test outcome from an earlier case.
        platform::RegistryKey key;
        if (key.open(platform::HKEY_CURRENT_USER, "SOFTWARE\\Vantrel Tests\\Display", platform::KEY_ALL_ACCESS) ==
            platform::ERROR_SUCCESS)
            key.delete_key("Test3D");
    }

    void TearDown() override
    {
        show_libraries(true);
        platform::display_machine() = {};
        platform::Registry::instance().set_config_folder(m_savedConfig);
    }

    static void show_libraries(bool shown)
    {
        for (const char* module : {"ddraw.dll", "d3d8.dll"})
            platform::set_module_hidden(module, !shown);
        platform::set_entry_point_hidden("ddraw.dll", "DirectDrawCreateEx", !shown);
        platform::set_entry_point_hidden("ddraw.dll", "DirectDrawCreate", !shown);
    }

    testsupport::TempDir m_config;
    const std::filesystem::path m_savedConfig = platform::Registry::instance().config_folder();
    Vorn::DisplayHost m_app;
};
