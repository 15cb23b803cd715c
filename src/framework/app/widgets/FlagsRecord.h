#pragma once

namespace Vorn {

// What a walk of the widget tree carries down: the flags for nodes over the
// base modal widget, those for nodes under it, and whether the walk has
// reached the modal widget yet.
class FlagsRecord
{
public:
    int mOverModalFlags = 0;
    int mUnderModalFlags = 0;
    bool mIsOver = false;

    int GetFlags() const { return mIsOver ? mOverModalFlags : mUnderModalFlags; }
};

} // namespace Vorn
