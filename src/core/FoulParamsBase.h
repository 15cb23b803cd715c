#pragma once

namespace vantr::game::core {

// The parameters a fouls type takes from the common skin.
struct FoulParamsBase
{
    virtual ~FoulParamsBase();
    virtual void load() = 0;
};

} // namespace vantr::game::core
