#pragma once

namespace Vorn {

// Told by a scroll bar whenever its value changes through it.
class ScrollListener
{
public:
    virtual void ScrollMoved(int /*id*/, double /*position*/) {}

protected:
    ~ScrollListener() = default;
};

} // namespace Vorn
