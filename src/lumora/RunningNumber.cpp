/*
 * Numbers repeated paths with the help of a counter map that the caller owns.
 */
#include "lumora/RunningNumber.h"

#include <cstdio>

namespace vantr::lumora {

void append_running_number(std::string& path, std::map<std::string, int>& counters)
{
    if (path.empty() || path.back() != '.')
        return;
    char number[16];
    // A path not counted yet starts at 0, so its first number is 00001.
    std::snprintf(number, sizeof number, "%05d", ++counters[path]);
    path += number;
}

} // namespace vantr::lumora
