#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <span>
#include <string>
#include <string_view>

namespace fuzzsupport {

// The input as a file named `name` in the process's own temporary folder
// (replaced on every call), for parsers that read files by name.
std::string InputFile(const uint8_t* data, size_t size, std::string_view name);

inline std::string_view Text(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

inline std::span<const uint8_t> Bytes(const uint8_t* data, size_t size)
{
    return {data, size};
}

// Runs a read that may refuse its input: a refusal must say what is wrong.
// True when the read went through.
template <class Read>
bool ReadOrRefuse(Read read)
{
    try {
        read();
        return true;
    } catch (const std::exception& refusal) {
        if (std::string(refusal.what()).empty())
            std::abort();
        return false;
    }
}

} // namespace fuzzsupport
