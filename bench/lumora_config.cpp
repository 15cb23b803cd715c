// Reading a configuration file whose one section holds many keys (a file
// made by hand or by a tool): 100,000 and 200,000 keys, about 1.2 and
// 2.4 MB. The time per key stays the same as the section grows.

#include "lumora/ConfigDocument.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A file of `keys` attributes in the section "app", one a line.
std::string write_config(int keys)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("bench_config_" + std::to_string(keys) + ".cfg.xml");
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n  <app";
    for (int key = 0; key < keys; ++key)
        out << "\r\n    key_" << key << "=\"" << key << "\"";
    out << " />\r\n</root>\r\n";
    return path.string();
}

void ConfigSectionOfManyKeys(benchmark::State& state)
{
    const int keys = static_cast<int>(state.range(0));
    const std::string path = write_config(keys);
    for (auto _ : state) {
        vantr::lumora::ConfigDocument document;
        document.load(path);
        benchmark::DoNotOptimize(document.sections().size());
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * keys);
}

} // namespace

BENCHMARK(ConfigSectionOfManyKeys)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
