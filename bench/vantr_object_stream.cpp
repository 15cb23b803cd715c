// Writing and reading back a save-sized graph of objects through a memory
// buffer: the cost of identities, factory references and data lengths.

#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/MemBuf.h"
#include "vantr/OStream.h"
#include "vantr/Object.h"
#include "vantr/StreamHandles.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace bench_streams {

// A small object with a number, a string and a link to another Item, so that a list of them forms
// a graph.
class Item : public vantr::io::Object
{
public:
    void write(vantr::io::OStream& stream) const override
    {
        // The leading 1 is what read() takes as the version. Fields carry no names here, so read()
        // must take them in this same order.
        stream.write_pod4(std::int32_t{1}).write_pod4(value);
        vantr::io::write_string(stream, name);
        vantr::io::write_handle(stream, link);
    }
    void read(vantr::io::IStream& stream) override
    {
        // The version is read to step past it; its value selects nothing.
        std::int32_t version = 0;
        stream.read_pod4(version).read_pod4(value);
        vantr::io::read_string(stream, name);
        vantr::io::read_handle(stream, link);
    }

    std::int32_t value = 0;
    std::string name = "item of the level";
    vantr::RefsPtr<Item> link;
};

// A global, so it is constructed before main runs the benchmarks that read Items back.
const vantr::Factory<Item> g_item_factory("bench_streams::Item");

std::vector<vantr::RefsPtr<Item>> make_items(int count)
{
    std::vector<vantr::RefsPtr<Item>> items(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        items[static_cast<std::size_t>(i)].reset(new Item());
        items[static_cast<std::size_t>(i)]->value = i;
    }
    // Each item links to the one at half its index: 7 to 3, 3 to 1, 1 to 0. Item 0 links to
    // nothing, so there are no cycles to keep the references alive, and in index order a link's
    // target has already come up.
    for (int i = 1; i < count; ++i)
        items[static_cast<std::size_t>(i)]->link = items[static_cast<std::size_t>(i / 2)];
    return items;
}

// The count goes first because ReadGraph sizes its vector from it before reading any handle.
void write_items(vantr::io::OStream& out, const std::vector<vantr::RefsPtr<Item>>& items)
{
    out.write_pod4(static_cast<std::uint32_t>(items.size()));
    for (const auto& item : items)
        vantr::io::write_handle(out, item);
}

void WriteGraph(benchmark::State& state)
{
    const auto items = make_items(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new buffer and stream for each pass, so every write starts from empty and the buffer's
        // growth is timed.
        vantr::io::MemBuf buffer;
        vantr::io::OStream out(&buffer);
        write_items(out, items);
        benchmark::DoNotOptimize(out.tell());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(WriteGraph)->Arg(1000)->Arg(10000);

void ReadGraph(benchmark::State& state)
{
    const auto items = make_items(static_cast<int>(state.range(0)));
    // Written once outside the loop; each pass reads the same bytes again.
    vantr::io::MemBuf buffer;
    vantr::io::OStream out(&buffer);
    write_items(out, items);
    for (auto _ : state) {
        // A new stream over the shared buffer, moved back to the start before the count is read.
        vantr::io::IStream in(&buffer);
        in.seek(0);
        std::uint32_t count = 0;
        in.read_count(count, 8);
        // Goes out of scope at the end of each pass, so releasing the items is timed along with
        // reading them.
        std::vector<vantr::RefsPtr<Item>> read(count);
        for (auto& item : read)
            vantr::io::read_handle(in, item);
        benchmark::DoNotOptimize(read.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReadGraph)->Arg(1000)->Arg(10000);

} // namespace bench_streams
