// Linked into every test program that has the base library: the process log
// goes to a file of this process's own below its folder
// ("logs/<program>-<pid>.log"), not to the one file beside the program that
// every copy of the program would keep as its previous version and read back.

#include "support/ProcessHome.h"
#include "vantr/AbstractFile.h"
#include "vantr/LogFileBuf.h"
#include "vantr/LogStream.h"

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

} // namespace
