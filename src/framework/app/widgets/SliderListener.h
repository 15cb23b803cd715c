#pragma once

namespace Vorn {

// Told by a slider when its value changes.
class SliderListener
{
public:
    virtual void SliderValueChanged(int /*id*/, double /*value*/) {}

protected:
    ~SliderListener() = default;
};

} // namespace Vorn
