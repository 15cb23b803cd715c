#pragma once

#include "logic/Obj.h"

namespace vantr::game::logic {

// The bonus task of a group of objects: it may veto takes (actions 8, 30,
// 31) and reports success or failure (28, 29). The bonus issue fills in
// its rules; until then it only takes its place in the level.
class BonusGroup : public Obj
{
public:
    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;
};

} // namespace vantr::game::logic
