#pragma once

#include "platform/system/FrameParameter.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Dwfl;

namespace platform {

// Names, source places and parameters of the frames of this process's call
// stack, read from the debugging information of the loaded modules. Reads
// files and allocates: for a crash, run it in a helper (TimedChild).
class FrameSymbols
{
public:
    struct Frame
    {
        std::string name;  // the function, without its parameter list; empty when unknown
        std::string file;  // the source file; empty when unknown
        int line = 0;
        std::vector<FrameParameter> parameters;
    };

    FrameSymbols();
    ~FrameSymbols();
    FrameSymbols(const FrameSymbols&) = delete;
    FrameSymbols& operator=(const FrameSymbols&) = delete;

    // The frame whose code address is `pc` (for a caller, an address inside
    // its call) and whose canonical frame address is `cfa` (0: unknown, and
    // no parameter has an address).
    Frame describe(uintptr_t pc, uintptr_t cfa) const;

    // The function name of a symbol, demangled and without its parameters:
    // "ns::f(int) const" gives "ns::f".
    static std::string function_name(const char* symbol);

private:
    // What the debugging information tells of a code address, the same in
    // every frame that runs it; a frame adds its parameters' addresses. A
    // deep stack runs few addresses many times: each is looked up once.
    struct Place;
    const Place& place_of(uintptr_t pc) const;

    Dwfl* m_dwfl;
    mutable std::map<uintptr_t, std::unique_ptr<Place>> m_places;
};

} // namespace platform
