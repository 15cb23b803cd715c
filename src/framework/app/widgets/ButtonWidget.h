#pragma once

#include "framework/app/widgets/Widget.h"
#include "framework/graphics/Rect.h"

#include <memory>
#include <string>

namespace Vorn {

class ButtonListener;
class Font;
class Graphics;
class Image;

// The framework's push button: a label and up to four state images (or one
// sheet image with a rectangle per state), or without images a bevelled
// frame from its colour table. Reports presses, clicks, holding and hovering
// to its listener and can fade its hover image in and out.
class ButtonWidget : public Widget
{
public:
    enum ColorIndex : int
    {
        COLOR_LABEL = 0,
        COLOR_LABEL_HOVER = 1, // hovered, and on a pressed image
        COLOR_DARK_EDGE = 2,
        COLOR_LIGHT_EDGE = 3,
        COLOR_SHADOW_EDGE = 4,
        COLOR_FACE = 5,
    };

    int mId;
    std::wstring mLabel;
    int mLabelAlignment = 0; // 0 centred, 1 right-aligned, otherwise left
    std::unique_ptr<Font> mFont;
    Image* mNormalImage = nullptr; // the normal image; also the sheet the rectangles cut
    Image* mHoverImage = nullptr;
    Image* mPressedImage = nullptr;
    Image* mDisabledImage = nullptr;
    Rect mNormalRect;
    Rect mHoverRect;
    Rect mPressedRect;
    Rect mDisabledRect;
    bool mInverted = false;   // swaps the pressed and unpressed looks
    bool mHidden = false;  // hidden: nothing is drawn, input still arrives
    bool mFrameless = false; // no frame and no face in the frame look
    ButtonListener* mListener;
    double mHoverAlpha = 0;           // strength of the hover image while it fades
    double mHoverFadeOutStep = 0;      // fade-out step per update; 0 is at once
    double mHoverFadeInStep = 0; // fade-in step per update; 0 is no fading in

    ButtonWidget(int id, ButtonListener* listener);
    ~ButtonWidget() override;

    using Widget::MouseDown;
    using Widget::MouseUp;

    void Update() override;
    void Draw(Graphics& g) override;
    void SetDisabled(bool disabled) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clickCount) override;
    void MouseUp(int x, int y, int button, int clickCount) override;

    // A rectangle with a width cuts the normal image; otherwise the state's
    // own image is drawn.
    virtual void DrawStateImage(Graphics& g, Image* image, const Rect& rect, int x, int y);
    // Keeps a copy of the font.
    virtual void SetLabelFont(Font& font);
    // Down, under the mouse and enabled.
    virtual bool IsShownPressed();

    bool HasStateImage(Image* image, const Rect& rect) const;

protected:
    // The label font, made from the system font on first use when unset.
    Font* LabelFont(int pointSize, int charSet);
    // Whether entering or leaving changes the look.
    bool HoverChangesLook();

private:
    void DrawImageLook(Graphics& g, bool pressed);
    void DrawFrameLook(Graphics& g, bool pressed);
};

} // namespace Vorn
