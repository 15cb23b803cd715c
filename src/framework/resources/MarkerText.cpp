/*
 * Takes a marker text apart from its end, since the file name in front has no separator of its
 * own. The backward walk only finds where the name stops; the forward pass with ReadNumber then
 * checks the tail strictly, and the result is written once everything has passed.
 */
#include "framework/resources/MarkerText.h"

#include <climits>

namespace Vorn {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads decimal digits from `pos`; false when there are none or they
// overflow an int.
bool ReadNumber(std::string_view text, size_t& pos, int& value)
{
    const size_t start = pos;
    long long number = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos)
    {
        number = number * 10 + (text[pos] - '0');
        // Checked after each digit, so the wider type cannot overflow however long the digit run
        // is.
        if (number > INT_MAX)
            return false;
    }
    value = static_cast<int>(number);
    return pos > start;
}

} // namespace

bool SplitMarkerText(std::string_view text, MarkerText& out)
{
    if (text.empty())
        return false;
    size_t stop = text.size() - 1;
    bool digitPassed = false;
    bool commaPassed = false;
    for (; stop > 0; --stop)
    {
        const char c = text[stop];
        if (IsDigit(c))
            digitPassed = true;
        else if (c == ',' && !commaPassed)
            commaPassed = true;
        else
            break;
    }
    if (!digitPassed || stop == 0)
        return false;
    size_t pos = stop + 1;
    int counter = 0;
    int line = 0;
    if (!ReadNumber(text, pos, counter) || pos >= text.size() || text[pos] != ',')
        return false;
    ++pos;
    if (!ReadNumber(text, pos, line) || pos != text.size())
        return false;
    out.mFile = std::string(text.substr(0, stop + 1));
    out.mCounter = counter;
    out.mLine = line;
    return true;
}

} // namespace Vorn
