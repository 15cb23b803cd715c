#pragma once

#include <span>

namespace platform {

// Statics declared with PLATFORM_MARKER_STATIC are gathered by the linker
// into one writable section of the program, so that the program can find
// them all without walking its address space. Only byte-array statics go
// there; the section may hold zero padding between them.
#define PLATFORM_MARKER_STATIC __attribute__((section("vantrel_markers"), used))

// The bytes of that section; empty when the program placed nothing there.
std::span<unsigned char> marker_section();

} // namespace platform
