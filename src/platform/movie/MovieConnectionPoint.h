#pragma once

#include "platform/movie/MovieUnknown.h"

#include <cstdint>

namespace platform {

// Where a host connects the sink of a control's events.
class MovieConnectionPoint : public MovieUnknown
{
public:
    // The sink gets a reference until Unadvise with the cookie given here.
    virtual MovieResult Advise(MovieUnknown* sink, uint32_t& cookie) = 0;
    virtual MovieResult Unadvise(uint32_t cookie) = 0;

protected:
    ~MovieConnectionPoint() = default;
};

} // namespace platform
