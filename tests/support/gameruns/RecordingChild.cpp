/*
 * Forks a copy of the test's process that waits on a pipe, records once a demo's path arrives, and
 * sends the run back over a second pipe. The constructor makes the pipes and forks; the child goes
 * straight into `serve`, where `read_all` blocks until the parent closes its writing end. `record`
 * writes the path, closes that end, reads until the child's exit closes the reply, and reaps it
 * through `end`. Both descriptors are then gone, so a second `record` gives a failed run. `packed`
 * and `unpacked` have to agree on the order of the fields.
 */
#include "RecordingChild.h"

#include "platform/system/FaultInspection.h"
#include "vantr/LogStream.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iostream>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace maintest {

namespace {

bool write_all(int fd, const std::string& bytes)
{
    return platform::write_all(fd, bytes.data(), bytes.size());
}

// Everything until the writer closes its end.
std::string read_all(int fd)
{
    std::string bytes;
    char block[65536];
    for (;;) {
        const ssize_t got = read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        // End of file and a real error both end the loop, so a failed read returns what came
        // before it.
        if (got <= 0)
            return bytes;
        bytes.append(block, std::size_t(got));
    }
}

// A run as length-prefixed fields.
void put(std::string& out, const std::string& field)
{
    // The length is in the machine's own byte order, which both ends share, the child being a
    // fork. "abc" takes 11 bytes: 8 of length, 3 of text.
    const std::uint64_t size = field.size();
    out.append(reinterpret_cast<const char*>(&size), sizeof size).append(field);
}

// Reads the field at `at` and moves past it; false when the length or the bytes it announces are
// not all there. `at` never passes the end, so the subtractions cannot wrap, while `at + size`
// could with a damaged length.
bool take(const std::string& in, std::size_t& at, std::string& field)
{
    std::uint64_t size = 0;
    if (in.size() - at < sizeof size)
        return false;
    in.copy(reinterpret_cast<char*>(&size), sizeof size, at);
    at += sizeof size;
    if (in.size() - at < size)
        return false;
    field = in.substr(at, size);
    at += size;
    return true;
}

std::string packed(const RecordedRun& run)
{
    std::string out;
    for (const int number : {run.updates, run.exit_code, int(run.script_done), run.script_done_update})
        put(out, std::to_string(number));
    put(out, run.failure);
    put(out, run.log);
    // The screenshots go last and without a count: whatever follows the log is one.
    for (const std::string& shot : run.screenshots)
        put(out, shot);
    return out;
}

bool unpacked(const std::string& in, RecordedRun& run)
{
    std::size_t at = 0;
    std::string numbers[4];
    for (std::string& number : numbers)
        if (!take(in, at, number))
            return false;
    // An empty reply has already failed in the first `take`, so these are texts that
    // `std::to_string` wrote.
    run.updates = std::stoi(numbers[0]);
    run.exit_code = std::stoi(numbers[1]);
    run.script_done = numbers[2] == "1";
    run.script_done_update = std::stoi(numbers[3]);
    if (!take(in, at, run.failure) || !take(in, at, run.log))
        return false;
    for (std::string shot; at < in.size(); run.screenshots.push_back(shot))
        if (!take(in, at, shot))
            return false;
    return true;
}

const ::testing::TestResult* test_result()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return test ? test->result() : nullptr;
}

// The running test's failed assertions from part `from` on, which the
// child's own report would keep to itself.
std::string failures_from(int from)
{
    std::string failures;
    const ::testing::TestResult* result = test_result();
    for (int i = from; result && i < result->total_part_count(); ++i)
        if (const ::testing::TestPartResult& part = result->GetTestPartResult(i); part.failed())
            failures += std::string(failures.empty() ? "" : "; ") + part.summary();
    return failures;
}

} // namespace

// When a pipe cannot be made the object keeps neither child nor descriptors, and `record` reports
// a failed run.
RecordingChild::RecordingChild(std::function<InputScript()> make_script, AppSettings settings)
{
    // Not inherited by the programs the test runs meanwhile, which would
    // keep the request open and the child waiting.
    int request[2];
    int reply[2];
    if (pipe2(request, O_CLOEXEC) != 0)
        return;
    if (pipe2(reply, O_CLOEXEC) != 0) {
        close(request[0]);
        close(request[1]);
        return;
    }
    // Nothing buffered before the fork is written twice.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    vantr::LogStream::process()->flush();
    m_child = fork();
    if (m_child == 0) {
        // Holding its own copy of the writing end, the child would never see the request end.
        close(request[1]);
        close(reply[0]);
        m_request = request[0];
        m_reply = reply[1];
        serve(make_script, settings);
    }
    // For the same reason the parent drops the reply's writing end: its read has to end with the
    // child.
    close(request[0]);
    close(reply[1]);
    m_request = request[1];
    m_reply = reply[0];
    if (m_child < 0)
        end();
}

RecordingChild::~RecordingChild()
{
    end();
}

void RecordingChild::serve(const std::function<InputScript()>& make_script, const AppSettings& settings)
{
    // The child never leaves this function: what the test's process owns (its
    // folders, its report) is ended by that process alone.
    const std::string demo = read_all(m_request);
    // The destructor closes the pipe without writing, which arrives here as an empty path.
    if (demo.empty())
        _exit(0);
    // The fork also copied the assertions that failed before it; counting from here reports the
    // child's own.
    const ::testing::TestResult* result = test_result();
    const int parts = result ? result->total_part_count() : 0;
    RecordedRun run;
    try {
        run = RecordedRun::record(make_script(), demo, settings);
    } catch (const std::exception& error) {
        run.failure = std::string("the recording threw: ") + error.what();
    } catch (...) {
        run.failure = "the recording threw";
    }
    if (const std::string failed = failures_from(parts); !failed.empty()) {
        run.failure += (run.failure.empty() ? "" : "; ") + failed;
        run.script_done = false;
    }
    _exit(write_all(m_reply, packed(run)) ? 0 : 1);
}

RecordedRun RecordingChild::record(const std::string& demo)
{
    RecordedRun run;
    bool asked = false;
    if (m_request >= 0) {
        asked = write_all(m_request, demo);
        // The child reads up to the end of the pipe, so without this close both sides would wait
        // for each other.
        close(m_request); // the whole request
        m_request = -1;
    }
    // Read before waiting for the child: a reply larger than the pipe's buffer blocks its write
    // until someone reads.
    const std::string bytes = asked ? read_all(m_reply) : std::string();
    const int status = end();
    if (!asked || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !unpacked(bytes, run)) {
        // `unpacked` may have filled some fields before it failed.
        run = RecordedRun();
        run.failure = "the recording's child failed (wait status " + std::to_string(status) + ")";
    }
    return run;
}

int RecordingChild::end()
{
    // Closing comes before waiting, as an unasked child ends when its request does. A second call
    // finds everything at -1 and does nothing.
    for (int* fd : {&m_request, &m_reply}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
    int status = -1;
    if (m_child > 0)
        while (waitpid(m_child, &status, 0) < 0 && errno == EINTR) {
        }
    m_child = -1;
    return status;
}

} // namespace maintest
