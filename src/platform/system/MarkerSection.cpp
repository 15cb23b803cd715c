#include "platform/system/MarkerSection.h"

// The linker defines these around a section whose name is an identifier;
// weak, so that a program without markers links and sees null.
extern "C" unsigned char __start_vantrel_markers[] __attribute__((weak));
extern "C" unsigned char __stop_vantrel_markers[] __attribute__((weak));

namespace platform {

std::span<unsigned char> marker_section()
{
    if (__start_vantrel_markers == nullptr || __stop_vantrel_markers == nullptr)
        return {};
    return {__start_vantrel_markers, __stop_vantrel_markers};
}

} // namespace platform
