#pragma once

#include "platform/movie/MovieUnknown.h"

#include <functional>

namespace platform {

class MovieControl;

// Makes the controls of one class; counted like the objects it makes.
class MovieClassFactory final : public MovieUnknown
{
public:
    // `make` gives a new control with no reference yet, null when it cannot.
    explicit MovieClassFactory(std::function<MovieControl*()> make);

    MovieResult QueryInterface(MovieInterface id, void** object) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

    // A new control's interface `id`.
    MovieResult CreateInstance(MovieInterface id, void** object);

private:
    ~MovieClassFactory() = default;

    std::function<MovieControl*()> m_make;
    uint32_t m_references = 0;
};

} // namespace platform
