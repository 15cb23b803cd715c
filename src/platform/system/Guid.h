#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace platform {

// A globally unique identifier: 16 bytes in memory order.
using Guid = std::array<uint8_t, 16>;

// A new identifier from the system's random source (never from the
// program's pseudo-random generator, whose sequence layouts and demos rely
// on). Throws std::runtime_error when the system gives no random bytes.
Guid create_guid();

// A source of identifiers for tests. While one exists (the newest one wins;
// the previous one returns when it is destroyed), create_guid answers what
// its function gives. Create and destroy them in nested order.
class GuidSource
{
public:
    explicit GuidSource(std::function<Guid()> source);
    ~GuidSource();
    GuidSource(const GuidSource&) = delete;
    GuidSource& operator=(const GuidSource&) = delete;

private:
    std::function<Guid()> m_source;
    GuidSource* m_previous;

    friend Guid create_guid();
};

} // namespace platform
