#pragma once

#include "vantr/Object.h"

namespace vantr::game::core {

// A property a profile stores under the type name of its class; the
// player's campaign state is one.
class ProfileProperty : public io::Object
{
public:
    ~ProfileProperty() override;
};

} // namespace vantr::game::core
