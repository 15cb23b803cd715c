// Object streams: records of objects, shared values, counts and the three
// kinds of handle, read the way the game reads them, once with failures
// thrown and once quietly. Afterwards every object of the graph must go
// once its handles are dropped: one left over was leaked, one deleted twice
// trips the address checks.
#include "vantr/Factory.h"
#include "vantr/Failure.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "vantr/StreamHandles.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::set<const void*>& Live()
{
    static std::set<const void*> live;
    return live;
}

// Drops its handles; may delete itself when they formed a cycle.
class Droppable : public vantr::io::Object
{
public:
    Droppable() { Live().insert(this); }
    Droppable(const Droppable& other) : vantr::io::Object(other) { Live().insert(this); }
    ~Droppable() override { Live().erase(this); }
    virtual void DropHandles() = 0;
};

// The stream layout of the tests' note: version, text, handle to the next.
class Note : public Droppable
{
public:
    void write(vantr::io::OStream& stream) const override
    {
        stream.write_pod4(std::int32_t{1});
        vantr::io::write_string(stream, text);
        vantr::io::write_handle(stream, next);
    }
    void read(vantr::io::IStream& stream) override
    {
        std::int32_t version = 0;
        stream.read_pod4(version);
        vantr::io::read_string(stream, text);
        vantr::io::read_handle(stream, next);
    }
    void DropHandles() override { auto dropped = std::move(next); }

    std::string text;
    vantr::RefsPtr<Note> next;
};

// The tests' shelf: a weak and two shared pointers.
class Shelf : public Droppable
{
public:
    void write(vantr::io::OStream& stream) const override
    {
        vantr::io::write_handle(stream, watched);
        vantr::io::write_handle(stream, first);
        vantr::io::write_handle(stream, second);
    }
    void read(vantr::io::IStream& stream) override
    {
        vantr::io::read_handle(stream, watched);
        vantr::io::read_handle(stream, first);
        vantr::io::read_handle(stream, second);
    }
    void DropHandles() override
    {
        watched.reset();
        auto one = std::move(first);
        auto two = std::move(second);
    }

    std::shared_ptr<Note> first;
    std::shared_ptr<Note> second;
    std::weak_ptr<Note> watched;
};

// A wide text and a counted block of numbers.
class Label : public Droppable
{
public:
    void write(vantr::io::OStream& stream) const override
    {
        vantr::io::write_wstring(stream, wide);
        stream.write_pod4(static_cast<std::uint32_t>(values.size()));
        for (const std::int32_t value : values)
            stream.write_pod4(value);
    }
    void read(vantr::io::IStream& stream) override
    {
        vantr::io::read_wstring(stream, wide);
        std::uint32_t count = 0;
        if (stream.read_count(count, 4))
            for (std::uint32_t i = 0; i < count && stream; ++i)
                stream.read_pod4(values.emplace_back());
    }
    void DropHandles() override {}

    std::wstring wide;
    std::vector<std::int32_t> values;
};

const vantr::Factory<Note> g_note("streams_test::Note");
const vantr::Factory<Note> g_long_note("streams_test::LongNote");
const vantr::Factory<Shelf> g_shelf("streams_test::Shelf");
const vantr::Factory<Label> g_label("streams_test::Label");

void ReadAll(const std::string& bytes, bool quiet)
{
    std::stringbuf buffer(bytes);
    vantr::io::IStream in(&buffer);
    if (quiet)
        in.exceptions(0);
    std::vector<vantr::RefsPtr<Droppable>> handles;
    std::vector<std::shared_ptr<Droppable>> shared;
    try {
        in.read_header();
        for (int i = 0; i < 16 && in; ++i) {
            if (i % 2 == 0)
                vantr::io::read_handle(in, handles.emplace_back());
            else
                vantr::io::read_handle(in, shared.emplace_back());
        }
    } catch (const vantr::io::Failure&) {
    }
}

// Drops every handle of every object left, which ends cycles; whatever
// lives on after that nothing owns.
void CheckNothingLeft()
{
    const std::vector<const void*> left(Live().begin(), Live().end());
    for (const void* object : left)
        if (Live().count(object) != 0)
            const_cast<Droppable*>(static_cast<const Droppable*>(object))->DropHandles();
    if (!Live().empty()) {
        std::fprintf(stderr, "%zu stream objects left without an owner\n", Live().size());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ReadAll(bytes, false);
    ReadAll(bytes, true);
    CheckNothingLeft();
    return 0;
}
