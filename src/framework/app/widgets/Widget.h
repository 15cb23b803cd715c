#pragma once

#include "framework/app/widgets/Insets.h"
#include "framework/app/widgets/WidgetContainer.h"
#include "framework/graphics/Color.h"

#include <string>
#include <vector>

namespace Vorn {

class Image;

// The base of every visible element: visibility, enabling, focus, hover and
// pressed state, a colour table, hit-test insets, Tab focus order, the input
// operations the widget manager calls, and small text and number drawing.
//
// Mouse positions arrive relative to the widget's top-left corner. A click
// code is positive for a left click (the click count), negative for a right
// click (minus the click count) and 3 for a middle click.
class Widget : public WidgetContainer
{
public:
    enum Button : int
    {
        BUTTON_LEFT = 0,
        BUTTON_RIGHT = 1,
        BUTTON_MIDDLE = 2,
    };

    bool mVisible = true;
    bool mReceivesMouse = true; // the widget itself can be hit; its children either way
    bool mDisabled = false;     // takes the hit, and the point then counts as over nothing
    bool mHasFocus = false;
    bool mIsDown = false; // set and cleared by the manager
    bool mIsOver = false; // set and cleared by the manager
    bool mHasTransparencies = false; // never the opaque cover in dirty marking
    std::vector<Color> mColors;      // each widget class gives the indices their meaning
    Insets mInsets;                  // the hit area is the rectangle shrunk by these
    bool mHandCursor = false;        // the hand cursor shows while the mouse is over it
    bool mWantsFocus = false;        // a press gives it the keyboard focus
    Widget* mTabPrev = nullptr;      // focused on Shift+Tab
    Widget* mTabNext = nullptr;      // focused on Tab

    Widget();
    // A widget still in a tree leaves it first, so that neither its parent
    // nor the manager keeps a reference to it.
    ~Widget() override;

    virtual void ZOrderChanged();
    virtual void SetVisible(bool visible);
    // Replaces the colour table by (red, green, blue, alpha) entries.
    virtual void SetColors(const int (*colors)[4], int count);
    // Replaces the colour table by opaque (red, green, blue) entries.
    virtual void SetColors(const int (*colors)[3], int count);
    // Grows the table with opaque black as needed. Negative indices are ignored.
    virtual void SetColor(int index, const Color& color);
    virtual Color GetColor(int index, const Color& fallback);
    // Opaque black for an index outside the table.
    virtual Color GetColor(int index);
    virtual void SetDisabled(bool disabled);
    virtual void SetHandCursor(bool hand);
    virtual void Resize(const IntRect& rect);
    virtual void Resize(int x, int y, int width, int height);
    virtual void Move(int x, int y);
    virtual bool TakesFocus();
    virtual void DrawOnTop(Graphics& g, int priority);
    virtual void DrawOnTop(Graphics& g);
    virtual void GotFocus();
    virtual void LostFocus();
    virtual void KeyChar(char16_t character);
    // Tab moves the focus to the next widget, Shift+Tab to the previous one.
    // Derived widgets call it after their own handling.
    virtual void KeyDown(int keyCode);
    virtual void KeyUp(int keyCode);
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void MouseMove(int x, int y);
    virtual void MouseDown(int x, int y, int button, int clickCount);
    // Decodes the click code for the four-argument form.
    virtual void MouseDown(int x, int y, int clickCode);
    virtual void MouseUp(int x, int y, int button, int clickCount);
    // Calls the two-argument form, then the decoded four-argument form.
    virtual void MouseUp(int x, int y, int clickCode);
    virtual void MouseUp(int x, int y);
    virtual void MouseDrag(int x, int y);
    virtual void MouseWheel(int delta);
    // Whether a point of the hit area (widget coordinates) counts as a hit.
    virtual bool AcceptsPoint(int x, int y);
    // Draws a shadow at `shadowOffset`, then the text, centred across the
    // widget with the baseline at y; returns the area both cover.
    virtual IntRect DrawCenteredLine(Graphics& g, int y, const std::wstring& text, const Color& color,
                                     const Color& shadowColor, const Point& shadowOffset);
    virtual IntRect DrawCenteredLine(Graphics& g, int y, const std::wstring& text);
    // The context's justified writer with colour codes on; returns the width.
    virtual int DrawText(Graphics& g, const std::wstring& text, int x, int y, int width, int justification,
                         bool draw, int offset, int length);
    // The context's word-wrapping writer with colour codes on; returns the height.
    virtual int DrawWrappedText(Graphics& g, const IntRect& rect, const std::wstring& text, int lineSpacing,
                                int justification);
    virtual int GetWrappedTextHeight(Graphics& g, int width, const std::wstring& text, int lineSpacing);
    // The number of decimal digits of n (1 for 0).
    virtual int CountDigits(int n);
    // Draws n with digits cut from a strip holding 0 to 9 side by side.
    virtual void DrawDigitStripNumber(Graphics& g, int n, int x, int y, Image& strip, int spacing);
    // Whether (px, py), in the parent's coordinates, lies in the rectangle.
    virtual bool Contains(int px, int py);
    // The hit area in the parent's coordinates.
    virtual IntRect GetInnerRect();

    // Detaches the widget and its subtree from the manager and marks the
    // area it covered dirty; called by RemoveChild.
    void LeaveManager();
};

} // namespace Vorn
