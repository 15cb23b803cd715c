#include "MarkedConstantUses.h"

#include "framework/resources/MarkedConstantMarkers.h"

namespace markeduses {

int Count()
{
    return M(0x1F);
}

float Scale()
{
    return M1(2.5f);
}

std::string Label()
{
    return M("a\tb"); // M(99) in a comment is no use
}

int NeverCalled()
{
    return M(5);
}

} // namespace markeduses
