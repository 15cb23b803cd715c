#pragma once

#include "framework/app/widgets/ButtonWidget.h"
#include "framework/graphics/Point.h"

namespace Vorn {

// A dialog's button: a button widget drawn from a component image stretched
// as a nine-part box (the whole image, or one rectangle of it per state).
// Without a component image it draws as a plain button.
class DialogButton : public ButtonWidget
{
public:
    Image* mComponentImage; // not owned
    Point mPressOffset{1, 1}; // the look moves by this while pressed
    Point mLabelOffset{0, 0};

    DialogButton(Image* componentImage, int id, ButtonListener* listener);

    void Draw(Graphics& g) override;

private:
    void DrawBox(Graphics& g, bool pressed);
};

} // namespace Vorn
