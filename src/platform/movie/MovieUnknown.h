#pragma once

#include "platform/movie/MovieInterface.h"
#include "platform/movie/MovieResults.h"

#include <cstdint>

namespace platform {

// What every object between a movie control and its host answers: its other
// interfaces, and a reference count; the object deletes itself when the
// last reference is released. An interface handed out by QueryInterface
// carries a reference.
class MovieUnknown
{
public:
    virtual MovieResult QueryInterface(MovieInterface id, void** object) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    ~MovieUnknown() = default;
};

} // namespace platform
