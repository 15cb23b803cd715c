#pragma once

#include "platform/movie/MovieUnknown.h"

namespace platform {

// The host's side of an embedded object: where the object is kept.
class MovieClientSite : public MovieUnknown
{
public:
    virtual MovieResult SaveObject() = 0;
    virtual MovieResult GetMoniker(void** moniker) = 0;
    virtual MovieResult GetContainer(void** container) = 0;
    virtual MovieResult ShowObject() = 0;
    virtual MovieResult OnShowWindow(bool show) = 0;
    virtual MovieResult RequestNewObjectLayout() = 0;

protected:
    ~MovieClientSite() = default;
};

} // namespace platform
