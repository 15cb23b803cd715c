// A program that crashes as the game does: the crash reporter and the log's
// crash handler are installed, the program is started again as its own
// report window the way the game's entry is, an application is registered
// with the reporter, and a second thread runs beside the one that crashes.
//
//   crashing_program double-free | fault-in-malloc | access-violation
//
// Run it in the folder its report, dump and log are to go to.

#include "framework/app/report/CrashReportHost.h"
#include "framework/app/report/CrashReporter.h"
#include "framework/resources/SysFont.h"
#include "platform/files/Folders.h"
#include "vantr/AbstractFile.h"
#include "vantr/LogChannel.h"
#include "vantr/LogFileBuf.h"
#include "vantr/LogStream.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

class Application : public Vorn::CrashReportHost
{
public:
    std::string GetDiagnosticText() override { return "Product: Crashing\r\nVersion: 1.0"; }
    void AddCrashReportFields(std::map<std::string, std::string>&) override {}
    std::string GetCrashDemoFileName() override { return ""; }
    std::string GetCrashProductName() override { return "Crashing"; }
    std::string GetCrashProductVersion() override { return "1.0"; }
    std::string FileProductVersion(const std::string&) override { return ""; }
    bool IsPlayingDemo() override { return false; }
};

// Chunks too large for the allocator's per-thread caches, so that freeing
// and allocating them takes the heap's lock, which another thread makes
// the allocator take. The second keeps the first off the heap's top.
constexpr std::size_t kChunk = 2000;

// The allocator finds the damage (its "double free or corruption" check)
// and aborts holding the lock.
void free_twice()
{
    char* volatile chunk = static_cast<char*>(std::malloc(kChunk));
    void* volatile guard = std::malloc(kChunk);
    std::free(chunk);
    std::free(chunk);
    std::free(guard);
}

// A freed chunk's back link points at nothing mapped; the next allocation
// that sorts the freed chunks follows it and faults holding the lock.
void fault_inside_malloc()
{
    auto* volatile chunk = static_cast<volatile std::uintptr_t*>(std::malloc(kChunk));
    void* volatile guard = std::malloc(kChunk);
    std::free(const_cast<std::uintptr_t*>(chunk));
    // A store the compiler keeps, though the memory is freed.
    chunk[1] = 64;
    void* volatile larger = std::malloc(2 * kChunk);
    std::free(larger);
    std::free(guard);
}

} // namespace

// A fault the sanitizers find ends the process by its abort signal, as a
// crash does, for the handlers to report it.
extern "C" const char* __asan_default_options()
{
    return "abort_on_error=1:detect_leaks=0";
}

int main(int argc, char** argv)
{
    const auto fonts = [](const std::string& face, int pointSize, bool bold) -> std::unique_ptr<Vorn::Font> {
        return std::make_unique<Vorn::SysFont>(face, pointSize, bold, false, false);
    };
    if (Vorn::CrashReporter::RunAsReportWindow(fonts))
        return 0;
    if (argc != 2)
        return 2;
    vantr::LogStream::process()->buffer().set_name(platform::current_folder() + "/crashing_program.log",
                                                   vantr::AbstractFile::kOut | vantr::AbstractFile::kTrunc);
    vantr::LogChannel::unnamed_info().entry() << "about to crash: " << argv[1] << std::endl;
    Application application;
    Vorn::CrashReporter::SetApplication(&application);
    std::thread([] {
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    }).detach();

    if (std::strcmp(argv[1], "double-free") == 0)
        free_twice();
    else if (std::strcmp(argv[1], "fault-in-malloc") == 0)
        fault_inside_malloc();
    else if (std::strcmp(argv[1], "access-violation") == 0)
        Vorn::CrashReporter::ProvokeAccessViolation();
    return 3;
}
