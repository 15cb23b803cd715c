#pragma once

namespace Vorn {

// Told by a dialog about presses and clicks of its buttons.
class DialogListener
{
public:
    virtual void DialogButtonPressed(int /*dialogId*/, int /*buttonId*/) {}
    virtual void DialogButtonClicked(int /*dialogId*/, int /*buttonId*/) {}

protected:
    ~DialogListener() = default;
};

} // namespace Vorn
