#pragma once

namespace vantr::lumora {

// The base of every mini-game's settings record; the host holds them through
// shared pointers to this base and hands them to the game it made.
class MiniGameSettingsBase
{
public:
    virtual ~MiniGameSettingsBase() = default;
};

} // namespace vantr::lumora
