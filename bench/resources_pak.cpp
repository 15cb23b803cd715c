// Reading through the file layer: an archive entry is read straight out of
// the archive's image, a loose file through its read buffer.
#include "framework/resources/PakFileLayer.h"
#include "framework/resources/PakInterface.h"
#include "framework/resources/PakWriter.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Folders.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr size_t kFileSize = 1 << 20;

struct Files
{
    std::string archive = platform::temp_folder() + "bench_resources_pak.pak";
    std::string loose = platform::temp_folder() + "bench_resources_pak.txt";
    Vorn::PakInterface pak;

    Files()
    {
        std::string bytes(kFileSize, '\0');
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i % 64 == 63 ? '\n' : 'a' + i % 26);
        Vorn::PakWriter writer;
        writer.AddFile("data\\packed.txt", bytes);
        writer.Save(archive);
        platform::write_file_atomic(loose, bytes);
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
    static Files files;
    return files;
}

void ReadByCharacter(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        Vorn::PakFile* file = Vorn::PakOpen(path, "rb");
        int sum = 0;
        for (int c; (c = Vorn::PakGetChar(file)) >= 0;)
            sum += c;
        Vorn::PakClose(file);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

void ReadByLine(benchmark::State& state, const std::string& path)
{
    char line[256];
    for (auto _ : state) {
        Vorn::PakFile* file = Vorn::PakOpen(path, "rb");
        while (Vorn::PakGetLine(line, sizeof line, file) != nullptr)
            benchmark::DoNotOptimize(line[0]);
        Vorn::PakClose(file);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

void packed_by_character(benchmark::State& state)
{
    TheFiles();
    ReadByCharacter(state, "data/packed.txt");
}
BENCHMARK(packed_by_character);

void loose_by_character(benchmark::State& state)
{
    ReadByCharacter(state, TheFiles().loose);
}
BENCHMARK(loose_by_character);

void packed_by_line(benchmark::State& state)
{
    TheFiles();
    ReadByLine(state, "data/packed.txt");
}
BENCHMARK(packed_by_line);

void loose_by_line(benchmark::State& state)
{
    ReadByLine(state, TheFiles().loose);
}
BENCHMARK(loose_by_line);

} // namespace
