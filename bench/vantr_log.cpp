// The cost of log lines and profiler scopes on the main paths: a line that
// the rules switch off must cost next to nothing.
#include "vantr/LogChannel.h"
#include "vantr/LogFileBuf.h"
#include "vantr/LogRules.h"
#include "vantr/LogStream.h"
#include "vantr/Paths.h"
#include "vantr/ProfileScope.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

void switched_off_line(benchmark::State& state)
{
    // The rule is set before the channel is made, and both must use the same name for the info
    // line below to be the switched-off one.
    vantr::LogRules::process().find_or_create("bench.off").thresholds[vantr::kLogInfo] = -1;
    const vantr::LogChannel channel("bench.off", vantr::LogChannel::kInfo);
    for (auto _ : state)
        channel.entry() << "never formatted " << 42 << std::endl;
}
BENCHMARK(switched_off_line);

void written_line(benchmark::State& state)
{
    vantr::PathBuffer folder;
    vantr::get_temp_folder(folder);
    const std::string path = std::string(folder.c_str()) + "bench_vantr_log.log";
    {
        // The inner block destroys the channel, then the stream, then the buffer they write
        // through, before the files are removed below.
        vantr::LogFileBuf buffer(false);
        vantr::LogStream stream(buffer, path, 2 | 16);
        const vantr::LogChannel channel(stream, vantr::LogChannel::kInfo);
        // One iteration is one entry of two text lines, and std::endl flushes the stream each
        // time.
        for (auto _ : state)
            channel.named_entry("bench.on", 0) << "a line of " << 42 << " and more\n"
                                               << "a second line" << std::endl;
    }
    // Both the log and its .prev.log name are cleared; std::remove just returns an error for a
    // file that is not there.
    std::remove(path.c_str());
    std::remove((std::string(folder.c_str()) + "bench_vantr_log.prev.log").c_str());
}
BENCHMARK(written_line);

void nested_profile_scopes(benchmark::State& state)
{
    // Stays open across the whole loop, so an iteration pays only for opening and closing the
    // inner scope.
    const vantr::ProfileScope outer("bench::outer");
    for (auto _ : state) {
        const vantr::ProfileScope inner("bench::inner");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(nested_profile_scopes);

} // namespace
