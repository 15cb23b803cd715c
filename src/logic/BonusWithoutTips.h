#pragma once

#include "logic/Obj.h"

namespace vantr::game::logic {

// The without-tips bonus: a tip (action 16) loses it, and it answers action
// 35. The bonus issue fills in its rules; until then it only takes its place
// in the level.
class BonusWithoutTips : public Obj
{
public:
    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;
};

} // namespace vantr::game::logic
