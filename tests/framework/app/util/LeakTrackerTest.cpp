/*
 * Feeds a tracker three made-up allocations, takes one back, and compares the text it writes to
 * mem_leaks.txt and to the debug output with the exact expected report.
 */
#include "framework/app/util/LeakTracker.h"

#include "platform/system/DebugOutput.h"
#include "platform/files/Folders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LeakTrackerTest, ReportListsAllocationsInAddressOrderWithTheTotal)
{
    testsupport::TempDir dir;
    const std::string previousFolder = platform::current_folder();
    ASSERT_TRUE(platform::set_current_folder(dir.path().string()));
    std::string debugText;
    // The sink keeps a reference to debugText, so the previous sink must be back before that
    // string is destroyed.
    platform::DebugSink previousSink =
        platform::set_debug_output_sink([&debugText](std::string_view text) { debugText += text; });

    // Elements of one array have a defined address order. They are tracked as 2, 0, 1, so a report
    // in call order would fail.
    const char block[4] = {};
    Vorn::LeakTracker tracker;
    tracker.Track(&block[2], 1, "b.cpp", 7);
    tracker.Track(&block[0], 2000, "a.cpp", 12);
    tracker.Track(&block[1], 5, "gone.cpp", 1);
    tracker.Untrack(&block[1]);
    tracker.WriteLeakReport();

    platform::set_debug_output_sink(previousSink);
    ASSERT_TRUE(platform::set_current_folder(previousFolder));

    const std::string report = testsupport::read_file(dir.path() / "mem_leaks.txt");
    const std::string title = "Memory Leak Report for ";
    ASSERT_EQ(report.compare(0, title.size(), title), 0) << report;
    const std::string lines = "\n"
                              "a.cpp(12) : Leak 2000 bytes\n"
                              "b.cpp(7) : Leak 1 byte\n"
                              "-----------------------------------------------------------\n"
                              "Total Unfreed: 2001 bytes (1KB)\n\n";
    // The first line ends in text that varies from run to run, so the exact comparison starts
    // after it.
    const size_t dateEnd = report.find('\n');
    ASSERT_NE(dateEnd, std::string::npos);
    EXPECT_EQ(report.substr(dateEnd + 1), lines);
    EXPECT_EQ(debugText, "\n" + report);
}

} // namespace
