#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A fuzz target's function, as the replay test calls it.
struct FuzzEntry
{
    const char* name;
    int (*run)(const uint8_t* data, size_t size);
};

// Every target, in the order the build lists them.
const std::vector<FuzzEntry>& FuzzEntries();
