#include "vantr/LogChannel.h"
#include "vantr/LogStream.h"
#include "vantr/Paths.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The rules file is read once per process, so each case runs in a fresh
// process of its own (the death test re-runs this program).
class LogRulesFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::testing::FLAGS_gtest_death_test_style = "threadsafe";
        vantr::PathBuffer program;
        ASSERT_GT(vantr::get_module_path(program), 0u);
        path = std::filesystem::path(program.c_str()).parent_path() / vantr::LogStream::log_file_name(".log.ini");
        // The file lies beside the program, which two runs of the suite from
        // one build folder share: a lock on the program keeps them apart. The
        // death test's child, started under its parent's lock, takes none.
        if (std::getenv(kLockHeld) == nullptr) {
            m_lock = open(program.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(m_lock, 0);
            ASSERT_EQ(flock(m_lock, LOCK_EX), 0);
            setenv(kLockHeld, "1", 1);
        }
    }
    void TearDown() override
    {
        std::filesystem::remove(path);
        if (m_lock >= 0) {
            unsetenv(kLockHeld);
            close(m_lock);
        }
    }

    std::filesystem::path path;

private:
    static constexpr char kLockHeld[] = "VANTREL_LOG_RULES_LOCK_HELD";
    int m_lock = -1;
};

// One case only: the file lies beside the test program, so two cases run at
// once would read each other's rules.
TEST_F(LogRulesFile, IsReadBesideTheProgramAndAMalformedLineNeverThrowsIntoTheLogCall)
{
    EXPECT_EQ(path.filename(), "test_vantr.log.ini");  // the program's base name
    testsupport::write_file(path, "[rules.test]\ni=-3\ne -= 3\nw=-2\n");
    EXPECT_EXIT(
        {
            const vantr::LogChannel info("rules.test", vantr::LogChannel::kInfo);
            const vantr::LogChannel warning("rules.test", vantr::LogChannel::kWarning);
            const bool applied = info.entry(2).is_on() && !info.entry(3).is_on() &&  // before the bad line
                                 warning.entry(1).is_on() && !warning.entry(2).is_on();  // after it
            std::exit(applied ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "test_vantr.log.ini: line 3: NOT IMPLEMENTED");
}

} // namespace
