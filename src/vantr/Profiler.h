#pragma once

#include <iosfwd>

namespace vantr {

// Writes the profile tree with totals, shares and averages to "profile.log"
// in the current folder (in the user's folder where the program folder
// cannot be written: platform::ProgramFolderFiles), leaving out nodes below
// `minimum_percent` of the whole (and everything under them) unless a
// highlighted node lies there.
void profile_dump(float minimum_percent);

// The report of profile_dump, written to `out`.
void profile_report(std::ostream& out, float minimum_percent);

// Clears what the tree has counted; running scopes count once and start
// over, and the next scope to start measures the profiler's cost again.
void profile_reset();

} // namespace vantr
