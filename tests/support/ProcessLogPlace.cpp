// Linked into every test program that has the base library: the process log
// goes to a file of this process's own below its folder
// ("logs/<program>-<pid>.log"), not to the one file beside the program that
// every copy of the program would keep as its previous version and read back.

#include "support/ProcessHome.h"
#include "vantr/AbstractFile.h"
#include "vantr/LogFileBuf.h"
#include "vantr/LogStream.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

bool place_process_log()
{
    const std::filesystem::path folder = testsupport::process_home() / "logs";
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    const std::string name = std::string(program_invocation_short_name) + "-" + std::to_string(getpid()) + ".log";
    vantr::LogStream::process()->buffer().set_name((folder / name).string(),
                                                   vantr::AbstractFile::kOut | vantr::AbstractFile::kTrunc);
    return true;
}

[[maybe_unused]] const bool kPlaced = place_process_log();

// When the tests are over, before the test program's main removes the
// process's folder, the log is written out and let go: a line still held
// then, or one a global writes as it goes, would else open the log anew
// beside the program. Such late lines are dropped. (Tests run again, as
// --gtest_repeat asks, have it back.)
class ProcessLogLetGo : public ::testing::Environment
{
public:
    void SetUp() override { place_process_log(); }
    void TearDown() override
    {
        vantr::LogStream& log = *vantr::LogStream::process();
        log.flush();
        log.buffer().set_name(std::string(), 0);
    }
};

[[maybe_unused]] const ::testing::Environment* const kLetGo =
    ::testing::AddGlobalTestEnvironment(new ProcessLogLetGo);

} // namespace
