#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace testsupport {

// The fresh copy's side of in_fresh_process: runs `body` and ends the
// process, failed when `body` recorded failures, which go to the error
// output for the test to show.
[[noreturn]] inline void run_and_exit(const std::function<void()>& body)
{
    ::testing::TestPartResultArray results;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
        body();
    }
    int failed = 0;
    for (int i = 0; i < results.size(); ++i) {
        const ::testing::TestPartResult& result = results.GetTestPartResult(i);
        if (!result.failed())
            continue;
        ++failed;
        std::fprintf(stderr, "%s:%d: Failure\n%s\n", result.file_name() ? result.file_name() : "?",
                     result.line_number(), result.message());
    }
    std::exit(failed == 0 ? 0 : 1);
}

// Runs `body` in a fresh copy of this test program that runs the current
// test alone, for a test that meets or sets process-wide state which, once
// set, nothing puts back (a folder computed once, a file loaded once and
// kept): the tests after it in this process find that state as they would
// have without it. Call it once a test, as the test's only step.
inline void in_fresh_process(const std::function<void()>& body)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_and_exit(body), ::testing::ExitedWithCode(0), "");
}

} // namespace testsupport
