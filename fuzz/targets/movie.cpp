// The movie player's reader of vector-movie files.
#include "platform/movie/MovieFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    platform::MovieFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    return 0;
}
