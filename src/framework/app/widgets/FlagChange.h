#pragma once

namespace Vorn {

// Flags to add and flags to remove; applied as (flags | add) & ~remove.
class FlagChange
{
public:
    int mAddFlags = 0;
    int mRemoveFlags = 0;

    FlagChange() = default;
    FlagChange(int addFlags, int removeFlags) : mAddFlags(addFlags), mRemoveFlags(removeFlags) {}

    int Apply(int flags) const { return (flags | mAddFlags) & ~mRemoveFlags; }

    bool operator==(const FlagChange&) const = default;
};

} // namespace Vorn
