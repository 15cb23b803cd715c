#pragma once

namespace vantr::game::core {

// What the session controller holds: the single-player session is its one kind.
class Session
{
public:
    virtual ~Session();
};

} // namespace vantr::game::core
