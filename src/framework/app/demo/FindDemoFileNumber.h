#pragma once

#include <string>

namespace Vorn {

// Numbered demo files are `basePath` followed by a decimal number and
// ".dmo" ("saves\vornapp3.dmo"). Answers the largest number among the files
// present, 0 when there are none. With `deleteOldest`, when at least
// `keepCount` numbered files exist, the one with the smallest number is
// deleted (only that one).
int FindDemoFileNumber(const std::string& basePath, int keepCount, bool deleteOldest);

} // namespace Vorn
