#pragma once

#include "logic/Obj.h"

namespace vantr::game::logic {

// The good-clicks bonus: it counts the clicks that took something (action
// 23 breaks a run) and answers action 34. The bonus issue fills in its rules;
// until then it only takes its place in the level.
class BonusGoodClicks : public Obj
{
public:
    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;
};

} // namespace vantr::game::logic
