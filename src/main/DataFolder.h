#pragma once

#include <string>

// The data folder as "data/@path" names it, made into the one form every
// data file name starts with: lower case, forward slashes, a trailing slash
// and no "segment/.." left, so that files found by different spellings of
// the same folder share one cache entry.
class DataFolder
{
public:
    // An empty text stays empty; a text starting with "." is taken from the
    // current folder; a drive prefix ("c:") is never removed; a text that
    // ends up empty is ".".
    static std::string normalise(const std::string& text);
};
