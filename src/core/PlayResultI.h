#pragma once

#include "vantr/Object.h"

namespace vantr::game::core {

// One result of a table or of a level. Results are compared only with
// results of their own class.
class PlayResultI : public io::Object
{
public:
    ~PlayResultI() override;
    // The two rank the same.
    virtual bool equals(const PlayResultI& other) const = 0;
    // This one ranks below `other`.
    virtual bool worse_than(const PlayResultI& other) const = 0;
};

} // namespace vantr::game::core
