// Reading through the file layer: an archive entry is read straight out of
// the archive's image, a loose file through its read buffer. Whole-entry
// and line reads of the entry print their ratio ("x_ref", above 1: ours is
// faster) to fread and fgets of the same bytes loose.
#include "ReferenceRatio.h"

#include "framework/resources/PakFileLayer.h"
#include "framework/resources/PakInterface.h"
#include "framework/resources/PakWriter.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Folders.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr size_t kFileSize = 1 << 20;

// Holds the same 1 MiB of text twice, packed in a mounted archive and loose on disk, so that the
// benchmarks compare ways of reaching equal bytes.
struct Files
{
    std::string archive = platform::temp_folder() + "bench_resources_pak.pak";
    std::string loose = platform::temp_folder() + "bench_resources_pak.txt";
    Vorn::PakInterface pak;

    Files()
    {
        std::string bytes(kFileSize, '\0');
        // Every 64th byte is a newline, giving 16384 lines of 63 letters; the second line starts
        // at i = 64 with 'm', since 64 % 26 is 12.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i % 64 == 63 ? '\n' : 'a' + i % 26);
        Vorn::PakWriter writer;
        // The entry is added with a backslash, while the benchmarks open it with a forward slash
        // as data/packed.txt.
        writer.AddFile("data\\packed.txt", bytes);
        writer.Save(archive);
        platform::write_file_atomic(loose, bytes);
        // Mounting comes last because the archive has to be on disk by then.
        pak.MountArchive(archive);
    }
    ~Files()
    {
        platform::delete_file(archive);
        platform::delete_file(loose);
    }
};

Files& TheFiles()
{
    // Built by the first caller and shared by later ones; the destructor deletes both files at
    // normal program exit.
    static Files files;
    return files;
}

// Opening and closing are part of each iteration, spread over 1048576 character reads.
void ReadByCharacter(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        Vorn::PakFile* file = Vorn::PakOpen(path, "rb");
        int sum = 0;
        // A negative value ends the loop, so characters must come back as zero or more; the sum
        // gives the reads a result to keep.
        for (int c; (c = Vorn::PakGetChar(file)) >= 0;)
            sum += c;
        Vorn::PakClose(file);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

void ReadByLine(benchmark::State& state, const std::string& path, bool reportRatio)
{
    // A line takes 65 bytes with its newline and terminator, so it fits whole and one call reads
    // one line.
    char line[256];
    bench::LoopTimer timer;
    for (auto _ : state) {
        Vorn::PakFile* file = Vorn::PakOpen(path, "rb");
        while (Vorn::PakGetLine(line, sizeof line, file) != nullptr)
            benchmark::DoNotOptimize(line[0]);
        Vorn::PakClose(file);
    }
    // Only the packed run asks for the ratio; its reference is the "line" time that fgets_by_line
    // records.
    if (reportRatio)
        bench::ReportRatio("line", state, timer);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

void fread_whole(benchmark::State& state)
{
    std::vector<char> bytes(kFileSize);
    bench::LoopTimer timer;
    for (auto _ : state) {
        std::FILE* file = std::fopen(TheFiles().loose.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
        benchmark::ClobberMemory();
    }
    // Stored under "whole", the name packed_whole reports against, which is why this benchmark is
    // registered ahead of it.
    bench::RecordReference("whole", state, timer);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(fread_whole);

void packed_whole(benchmark::State& state)
{
    // Builds the files before the timer starts; the loop uses only the entry's name and would not
    // create them.
    TheFiles();
    std::vector<char> bytes(kFileSize);
    bench::LoopTimer timer;
    for (auto _ : state) {
        Vorn::PakFile* file = Vorn::PakOpen("data/packed.txt", "rb");
        benchmark::DoNotOptimize(Vorn::PakRead(bytes.data(), 1, bytes.size(), file));
        Vorn::PakClose(file);
        benchmark::ClobberMemory();
    }
    bench::ReportRatio("whole", state, timer);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(packed_whole);

void packed_by_character(benchmark::State& state)
{
    TheFiles();
    ReadByCharacter(state, "data/packed.txt");
}
BENCHMARK(packed_by_character);

void loose_by_character(benchmark::State& state)
{
    // Evaluating the argument builds the files before the timed loop is entered.
    ReadByCharacter(state, TheFiles().loose);
}
BENCHMARK(loose_by_character);

void fgets_by_line(benchmark::State& state)
{
    char line[256];
    bench::LoopTimer timer;
    for (auto _ : state) {
        std::FILE* file = std::fopen(TheFiles().loose.c_str(), "rb");
        while (std::fgets(line, sizeof line, file) != nullptr)
            benchmark::DoNotOptimize(line[0]);
        std::fclose(file);
    }
    // Registered before packed_by_line, so that the reference exists when that one reports its
    // ratio.
    bench::RecordReference("line", state, timer);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(fgets_by_line);

void packed_by_line(benchmark::State& state)
{
    TheFiles();
    ReadByLine(state, "data/packed.txt", true);
}
BENCHMARK(packed_by_line);

void loose_by_line(benchmark::State& state)
{
    // No ratio here: the fgets reference is compared with the packed entry alone.
    ReadByLine(state, TheFiles().loose, false);
}
BENCHMARK(loose_by_line);

} // namespace
