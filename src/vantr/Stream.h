#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <streambuf>
#include <string>
#include <string_view>

namespace vantr {
class ErrorInfo;
}

namespace vantr::io {

class Registry;
class StreamBufEx;
namespace stream {
class BoostRegistry;
}

// The root of the object streams: a byte buffer (not owned), the registry of
// identities and factory names of this stream, and a sticky state whose
// masked bits raise vantr::io::Failure. Always inherited virtually.
class Stream
{
public:
    // State bits.
    static constexpr std::uint32_t badbit = 1;    // no buffer, the buffer threw, or object data did not match its length
    static constexpr std::uint32_t shortbit = 2;  // a transfer moved fewer bytes than asked
    static constexpr std::uint32_t failbit = 4;   // an operation failed; the stream tests false
    static constexpr std::uint32_t softbit = 8;   // an object was skipped or its length not written back
    static constexpr std::uint32_t kDefaultExceptions = badbit | failbit | softbit;

    // Flags.
    static constexpr std::uint32_t kDataLengths = 2;  // object records carry their data length
    static constexpr std::uint32_t kRaw = 4;          // no header is written or read

    // The characters a stream with header begins with.
    static constexpr std::string_view kHeader = "vantr::io::Stream";
    static constexpr std::int64_t kUnknownPosition = -1;

    using KeepAliveSet = std::set<std::shared_ptr<void>>;

    // The error information of a stream (StreamError.h).
    class Error;

    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    virtual ~Stream();

    // The registry; a Registry2 owned by the stream is made when there is none.
    Registry& registry();
    // Attaches `registry` (not owned), dropping the shared-pointer tables and
    // an owned registry first.
    void set_registry(Registry* registry);
    // Forgets every identity and factory of this stream.
    void reset();

    // Adds bits (bad too without buffer); throws when the state meets the mask.
    void setstate(std::uint32_t bits);
    // The same, with `info` explaining the failure when it throws.
    void setstate(std::uint32_t bits, const ErrorInfo& info);
    // Back to good (bad without buffer); throws as setstate does.
    void clear();
    // Sets the mask (bad added to the state without buffer); throws when the state meets it.
    void exceptions(std::uint32_t mask);
    std::uint32_t exceptions() const noexcept { return m_mask; }
    std::uint32_t rdstate() const noexcept { return m_state; }
    explicit operator bool() const noexcept { return (m_state & failbit) == 0; }

    std::uint32_t flags() const noexcept { return m_flags; }
    void set_flags(std::uint32_t flags) noexcept { m_flags = flags; }

    // Names the stream in failure texts when its buffer gives no file name.
    const std::string& name() const noexcept { return m_name; }
    void set_name(std::string name) { m_name = std::move(name); }

    std::streambuf* buffer() const noexcept { return m_buffer; }
    StreamBufEx* extended_buffer() const noexcept { return m_extended; }

    // Builds the failure from `info` ("i/o error" when none), names the
    // stream in it, reports it and throws it.
    [[noreturn]] void throw_failure_(const ErrorInfo* info = nullptr);

    // One owning standard shared pointer per object read or written as one.
    stream::BoostRegistry& boost_registry();
    // Objects handed out only through weak pointers, kept alive with the stream.
    KeepAliveSet& keep_alive_set();

protected:
    Stream();
    // Binds the buffer (the extended one when it is file-backed) and the
    // registry (not owned); state, mask and flags start afresh.
    void init(std::streambuf* buffer, StreamBufEx* extended, Registry* registry);
    // Sets the state to exactly `state` (bad added without buffer) and
    // throws when it meets the mask.
    void set_state_to(std::uint32_t state);
    // Adds bits without raising: the buffer's own exception is on its way.
    void add_state_quietly(std::uint32_t bits) noexcept { m_state |= bits; }

private:
    void free_tables() noexcept;
    void drop_registry() noexcept;

    std::string m_name;
    std::streambuf* m_buffer = nullptr;
    StreamBufEx* m_extended = nullptr;
    Registry* m_registry = nullptr;
    bool m_owns_registry = false;
    std::uint32_t m_state = badbit;
    std::uint32_t m_mask = kDefaultExceptions;
    std::uint32_t m_flags = kDataLengths;
    std::unique_ptr<stream::BoostRegistry> m_boost_registry;
    std::unique_ptr<KeepAliveSet> m_keep_alive;
};

} // namespace vantr::io
