#include "vantr/ArcFormatsManager.h"
#include "vantr/ProfileScope.h"
#include "vantr/Profiler.h"

#include "platform/system/FakeClock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace {

// The profiler on a clock that only moves when told to, so its own cost is
// zero and every time is exact.
class Profiler : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The first scope after a reset measures the profiler's cost under
        // itself, here on the fake clock (so it is zero), whatever ran in
        // the process before; let that happen outside the nodes a test
        // looks at.
        vantr::profile_reset();
        { vantr::ProfileScope first("Profiler::first"); }
    }

    std::string report(float minimum_percent)
    {
        std::ostringstream out;
        vantr::profile_report(out, minimum_percent);
        return out.str();
    }
    static bool has_line(const std::string& report, const std::string& line)
    {
        return ("\n" + report).find("\n" + line + "\n") != std::string::npos;
    }

    platform::FakeClock clock;
};

TEST_F(Profiler, TreeWithTotalsSharesAndAverages)
{
    {
        vantr::ProfileScope outer("Tree::outer");
        clock.advance_ms(200);
        for (int i = 0; i < 2; ++i) {
            vantr::ProfileScope inner("Tree::inner");
            clock.advance_ms(300);
        }
        clock.advance_ms(200);
    }
    const std::string text = report(0.0f);
    EXPECT_EQ(text.rfind("Time lost on profile: 0\nall: 100.00%[100.00]. time: 1.00\n", 0), 0u) << text;
    EXPECT_TRUE(has_line(text, "  Tree::outer: 100.00%[60.00]. time: 1.00. n: 1. average: 1000.00")) << text;
    EXPECT_TRUE(has_line(text, "    Tree::inner: 60.00%. time: 0.60. n: 2. average: 300.00")) << text;
}

TEST_F(Profiler, NodesAreToldApartByTheirTextObject)
{
    static const char first[] = "Same::name";
    static const char second[] = "Same::name";
    {
        vantr::ProfileScope outer("Same::outer");
        { vantr::ProfileScope a(first); clock.advance_ms(100); }
        { vantr::ProfileScope b(second); clock.advance_ms(300); }
    }
    const std::string text = report(0.0f);
    EXPECT_TRUE(has_line(text, "    Same::name: 25.00%. time: 0.10. n: 1. average: 100.00")) << text;
    EXPECT_TRUE(has_line(text, "    Same::name: 75.00%. time: 0.30. n: 1. average: 300.00")) << text;
}

TEST_F(Profiler, RootAttachedScopeLeavesTheRunningScopeCurrent)
{
    {
        vantr::ProfileScope outer("Attach::outer");
        {
            vantr::ProfileScope archive("Attach::archive", false, true);
            clock.advance_ms(100);
        }
        vantr::ProfileScope after("Attach::after");
        clock.advance_ms(100);
    }
    const std::string text = report(0.0f);
    EXPECT_TRUE(has_line(text, "  Attach::archive: 33.33%. time: 0.10. n: 1. average: 100.00")) << text;
    EXPECT_TRUE(has_line(text, "    Attach::after: 33.33%. time: 0.10. n: 1. average: 100.00")) << text;
    EXPECT_TRUE(has_line(text, "  Attach::outer: 66.67%[50.00]. time: 0.20. n: 1. average: 200.00")) << text;
}

// Opening through the archive formats manager counts under the root, and so
// do the index look-up and the member's opening within it: three figures
// beside the scope that opened, whose time still holds theirs.
TEST_F(Profiler, ArchiveOpensCountUnderTheRoot)
{
    auto& manager = vantr::io::ArcFormatsManager::instance();
    manager.add_format(3, [&](const vantr::io::ArcFormatsManager::Entry&) -> std::optional<std::string> {
        clock.advance_ms(100);
        return std::string("bytes");
    });
    manager.add_entry("data/a.dat", {vantr::io::ArcFormatsManager::kArchiveMember, "main.pak", 3, 0, 0});
    {
        vantr::ProfileScope outer("Archive::outer");
        clock.advance_ms(100);
        EXPECT_NE(manager.open("data/a.dat"), nullptr);
        EXPECT_EQ(manager.open("data/missing.dat"), nullptr);
    }
    manager.clear();
    const std::string text = report(0.0f);
    // The profiler keeps its nodes across resets: what an earlier test in
    // the process opened may have left an empty node under the open, which
    // the report shows as a share of 0 in brackets.
    EXPECT_TRUE(has_line(text, "  ArcFormatsManager::open: 25.00%. time: 0.10. n: 2. average: 50.00") ||
                has_line(text, "  ArcFormatsManager::open: 25.00%[0.00]. time: 0.10. n: 2. average: 50.00"))
        << text;
    EXPECT_TRUE(has_line(text, "  ArcFormatsManager::Impl_::find: 0.00%. time: 0.00. n: 2. average: 0.00")) << text;
    EXPECT_TRUE(has_line(text, "  ArcFormatsManager::Impl_::open: 25.00%. time: 0.10. n: 1. average: 100.00")) << text;
    EXPECT_TRUE(has_line(text, "  Archive::outer: 50.00%. time: 0.20. n: 1. average: 200.00")) << text;
}

TEST_F(Profiler, MinimumPercentHidesSmallSubtreesUnlessHighlighted)
{
    {
        vantr::ProfileScope outer("Hide::outer");
        clock.advance_ms(1000);
        {
            vantr::ProfileScope small("Hide::small");
            vantr::ProfileScope below("Hide::below");
            clock.advance_ms(5);
        }
        {
            vantr::ProfileScope path("Hide::path");
            vantr::ProfileScope marked("Hide::marked", true);
            clock.advance_ms(5);
        }
    }
    const std::string text = report(1.0f);
    EXPECT_EQ(text.find("Hide::small"), std::string::npos) << text;
    EXPECT_EQ(text.find("Hide::below"), std::string::npos) << text;
    EXPECT_EQ(text.find("Hide::path"), std::string::npos) << text;
    EXPECT_TRUE(has_line(text, "      Hide::marked: 0.50%. time: 0.00. n: 1. average: 5.00")) << text;

    vantr::profile_reset();
    { vantr::ProfileScope outer("Hide::outer"); { vantr::ProfileScope small("Hide::small"); clock.advance_ms(1); } clock.advance_ms(999); }
    const std::string all = report(0.0f);
    EXPECT_NE(all.find("    Hide::small: 0.10%"), std::string::npos) << all;
    EXPECT_NE(all.find("      Hide::below: 0.00%. time: 0.00\n"), std::string::npos) << all;
}

TEST_F(Profiler, ResetRestartsRunningScopes)
{
    vantr::ProfileScope running("Reset::running");
    clock.advance_ms(5000);
    vantr::profile_reset();
    clock.advance_ms(1000);
    const std::string text = report(0.0f);
    EXPECT_TRUE(has_line(text, "  Reset::running: 100.00%. time: 1.00. n: 1. average: 1000.00")) << text;
}

TEST_F(Profiler, DumpWritesProfileLogInTheCurrentFolder)
{
    { vantr::ProfileScope scope("Dump::scope"); clock.advance_ms(10); }
    testsupport::TempDir dir;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    vantr::profile_dump(1.0f);
    std::filesystem::current_path(previous);
    const std::string text = testsupport::read_file(dir.path() / "profile.log");
    EXPECT_EQ(text.rfind("Time lost on profile: 0\nall: 100.00%[100.00]. time: 0.01\n", 0), 0u) << text;
    EXPECT_TRUE(has_line(text, "  Dump::scope: 100.00%. time: 0.01. n: 1. average: 10.00")) << text;
}

} // namespace
