/*
 * Checks where debug text goes: to an installed sink, or to stderr when there is none. Setting a
 * sink hands back the one before it, and the sink is shared by the whole process, so each test
 * removes its own.
 */
#include "platform/system/DebugOutput.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace platform;

TEST(DebugOutput, SinkTakesOverAndHandsBack)
{
    std::vector<std::string> seen;
    // The sink keeps a reference to seen, so it has to be removed before seen goes out of scope.
    const DebugSink previous = set_debug_output_sink([&seen](std::string_view text) { seen.emplace_back(text); });
    EXPECT_FALSE(previous);
    output_debug_string("one\n");
    output_debug_string("");
    EXPECT_EQ(seen, (std::vector<std::string>{"one\n", ""}));

    const DebugSink ours = set_debug_output_sink(nullptr);
    ASSERT_TRUE(ours);
    ours("direct");
    EXPECT_EQ(seen.back(), "direct");

    testing::internal::CaptureStderr();
    output_debug_string("to stderr\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "to stderr\n");
    // Two texts came through the sink and one from the direct call; the stderr text added none.
    EXPECT_EQ(seen.size(), 3u);
}

TEST(DebugOutput, SinkMayWriteDebugTextItself)
{
    std::vector<std::string> seen;
    set_debug_output_sink([&seen](std::string_view text) {
        seen.emplace_back(text);
        if (text == "outer")
            set_debug_output_sink([&seen](std::string_view t) { seen.emplace_back("second:" + std::string(t)); });
        // The replacement is already in force here, so "nested" goes to the second sink and this
        // one does not call itself again.
        output_debug_string("nested");
    });
    output_debug_string("outer");
    set_debug_output_sink(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"outer", "second:nested"}));
}

TEST(DebugOutput, DebuggerPresenceFollowsTheTracer)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    bool traced = false;
    // The search starts at index 10, just past the label, and skips zeros and blanks. A tracer of
    // 0 leaves nothing to find; 1200 stops at the 1.
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0)
            traced = line.find_first_not_of("0 \t", 10) != std::string::npos;
    EXPECT_EQ(debugger_present(), traced);
}
